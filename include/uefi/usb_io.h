// One interface of a USB device.
#pragma once

#include "uefi/types.h"

struct [[gnu::packed]] EFI_USB_DEVICE_REQUEST {
    uint8_t RequestType;
    uint8_t Request;
    uint16_t Value;
    uint16_t Index;
    uint16_t Length;
};
static_assert(sizeof(EFI_USB_DEVICE_REQUEST) == 8);

struct [[gnu::packed]] EFI_USB_DEVICE_DESCRIPTOR {
    uint8_t Length;
    uint8_t DescriptorType;
    uint16_t BcdUSB;
    uint8_t DeviceClass;
    uint8_t DeviceSubClass;
    uint8_t DeviceProtocol;
    uint8_t MaxPacketSize0;
    uint16_t IdVendor;
    uint16_t IdProduct;
    uint16_t BcdDevice;
    uint8_t StrManufacturer;
    uint8_t StrProduct;
    uint8_t StrSerialNumber;
    uint8_t NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct [[gnu::packed]] EFI_USB_CONFIG_DESCRIPTOR {
    uint8_t Length;
    uint8_t DescriptorType;
    uint16_t TotalLength;
    uint8_t NumInterfaces;
    uint8_t ConfigurationValue;
    uint8_t Configuration;
    uint8_t Attributes;
    uint8_t MaxPower;
};
static_assert(sizeof(EFI_USB_CONFIG_DESCRIPTOR) == 9);

struct [[gnu::packed]] EFI_USB_INTERFACE_DESCRIPTOR {
    uint8_t Length;
    uint8_t DescriptorType;
    uint8_t InterfaceNumber;
    uint8_t AlternateSetting;
    uint8_t NumEndpoints;
    uint8_t InterfaceClass;
    uint8_t InterfaceSubClass;
    uint8_t InterfaceProtocol;
    uint8_t Interface;
};
static_assert(sizeof(EFI_USB_INTERFACE_DESCRIPTOR) == 9);

struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
    uint8_t Length;
    uint8_t DescriptorType;
    uint8_t EndpointAddress;
    uint8_t Attributes;
    uint16_t MaxPacketSize;
    uint8_t Interval;
};
static_assert(sizeof(EFI_USB_ENDPOINT_DESCRIPTOR) == 7);

enum EFI_USB_DATA_DIRECTION : uint32_t { EfiUsbDataIn, EfiUsbDataOut, EfiUsbNoData };

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* Data, size_t DataLength, void* Context,
                                                            uint32_t Status);

struct EFI_USB_IO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

    EFI_STATUS(EFIAPI* UsbControlTransfer)
    (EFI_USB_IO_PROTOCOL* This, EFI_USB_DEVICE_REQUEST* Request, EFI_USB_DATA_DIRECTION Direction, uint32_t Timeout,
     void* Data, size_t DataLength, uint32_t* Status);
    EFI_STATUS(EFIAPI* UsbBulkTransfer)
    (EFI_USB_IO_PROTOCOL* This, uint8_t DeviceEndpoint, void* Data, size_t* DataLength, size_t Timeout,
     uint32_t* Status);
    EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)
    (EFI_USB_IO_PROTOCOL* This, uint8_t DeviceEndpoint, bool IsNewTransfer, size_t PollingInterval, size_t DataLength,
     EFI_ASYNC_USB_TRANSFER_CALLBACK InterruptCallBack, void* Context);
    EFI_STATUS(EFIAPI* UsbSyncInterruptTransfer)
    (EFI_USB_IO_PROTOCOL* This, uint8_t DeviceEndpoint, void* Data, size_t* DataLength, size_t Timeout,
     uint32_t* Status);
    EFI_STATUS(EFIAPI* UsbIsochronousTransfer)
    (EFI_USB_IO_PROTOCOL* This, uint8_t DeviceEndpoint, void* Data, size_t DataLength, uint32_t* Status);
    EFI_STATUS(EFIAPI* UsbAsyncIsochronousTransfer)
    (EFI_USB_IO_PROTOCOL* This, uint8_t DeviceEndpoint, void* Data, size_t DataLength,
     EFI_ASYNC_USB_TRANSFER_CALLBACK IsochronousCallBack, void* Context);
    EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(EFI_USB_IO_PROTOCOL* This, EFI_USB_DEVICE_DESCRIPTOR* DeviceDescriptor);
    EFI_STATUS(EFIAPI* UsbGetConfigDescriptor)
    (EFI_USB_IO_PROTOCOL* This, EFI_USB_CONFIG_DESCRIPTOR* ConfigurationDescriptor);
    EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)
    (EFI_USB_IO_PROTOCOL* This, EFI_USB_INTERFACE_DESCRIPTOR* InterfaceDescriptor);
    EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)
    (EFI_USB_IO_PROTOCOL* This, uint8_t EndpointIndex, EFI_USB_ENDPOINT_DESCRIPTOR* EndpointDescriptor);
    // *String is pool memory.
    EFI_STATUS(EFIAPI* UsbGetStringDescriptor)
    (EFI_USB_IO_PROTOCOL* This, uint16_t LangID, uint8_t StringID, char16_t** String);
    EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)
    (EFI_USB_IO_PROTOCOL* This, uint16_t** LangIDTable, uint16_t* TableSize);
    EFI_STATUS(EFIAPI* UsbPortReset)(EFI_USB_IO_PROTOCOL* This);
};
static_assert(sizeof(EFI_USB_IO_PROTOCOL) == 104);
