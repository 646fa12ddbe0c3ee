// PCI functions and their root bridges. The services for DMA and polling, which nothing here calls, are left untyped.
#pragma once

#include "uefi/types.h"

enum EFI_PCI_IO_PROTOCOL_WIDTH : uint32_t {
    EfiPciIoWidthUint8,
    EfiPciIoWidthUint16,
    EfiPciIoWidthUint32,
    EfiPciIoWidthUint64,
};

enum EFI_PCI_IO_PROTOCOL_ATTRIBUTE_OPERATION : uint32_t {
    EfiPciIoAttributeOperationGet,
    EfiPciIoAttributeOperationSet,
    EfiPciIoAttributeOperationEnable,
    EfiPciIoAttributeOperationDisable,
    EfiPciIoAttributeOperationSupported,
};

struct EFI_PCI_IO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

    using BarAccess = EFI_STATUS(EFIAPI*)(EFI_PCI_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_WIDTH Width, uint8_t BarIndex,
                                          uint64_t Offset, size_t Count, void* Buffer);
    using ConfigAccess = EFI_STATUS(EFIAPI*)(EFI_PCI_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_WIDTH Width,
                                             uint32_t Offset, size_t Count, void* Buffer);

    void* PollMem;
    void* PollIo;
    struct {
        BarAccess Read, Write;
    } Mem, Io;
    struct {
        ConfigAccess Read, Write;
    } Pci;
    void* CopyMem;
    void* Map;
    void* Unmap;
    void* AllocateBuffer;
    void* FreeBuffer;
    void* Flush;
    EFI_STATUS(EFIAPI* GetLocation)
    (EFI_PCI_IO_PROTOCOL* This, size_t* SegmentNumber, size_t* BusNumber, size_t* DeviceNumber, size_t* FunctionNumber);
    EFI_STATUS(EFIAPI* Attributes)
    (EFI_PCI_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_ATTRIBUTE_OPERATION Operation, uint64_t Attributes,
     uint64_t* Result);
    EFI_STATUS(EFIAPI* GetBarAttributes)
    (EFI_PCI_IO_PROTOCOL* This, uint8_t BarIndex, uint64_t* Supports, void** Resources);
    EFI_STATUS(EFIAPI* SetBarAttributes)
    (EFI_PCI_IO_PROTOCOL* This, uint64_t Attributes, uint8_t BarIndex, uint64_t* Offset, uint64_t* Length);
    uint64_t RomSize;
    void* RomImage;
};
static_assert(sizeof(EFI_PCI_IO_PROTOCOL) == 160);

enum EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH : uint32_t {
    EfiPciWidthUint8,
    EfiPciWidthUint16,
    EfiPciWidthUint32,
    EfiPciWidthUint64,
};

constexpr uint64_t EFI_PCI_ADDRESS(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
    return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

    using Access = EFI_STATUS(EFIAPI*)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This,
                                       EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH Width, uint64_t Address, size_t Count,
                                       void* Buffer);

    EFI_HANDLE ParentHandle;
    void* PollMem;
    void* PollIo;
    struct {
        Access Read, Write;
    } Mem, Io, Pci;
    void* CopyMem;
    void* Map;
    void* Unmap;
    void* AllocateBuffer;
    void* FreeBuffer;
    void* Flush;
    EFI_STATUS(EFIAPI* GetAttributes)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This, uint64_t* Supports, uint64_t* Attributes);
    EFI_STATUS(EFIAPI* SetAttributes)
    (EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This, uint64_t Attributes, uint64_t* ResourceBase, uint64_t* ResourceLength);
    EFI_STATUS(EFIAPI* Configuration)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This, void** Resources);
    uint32_t SegmentNumber;
};
static_assert(sizeof(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL) == 152);
