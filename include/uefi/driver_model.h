// What a device driver publishes about itself: how it binds, its names and its health.
#pragma once

#include "uefi/device_path.h"
#include "uefi/hii_types.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
    static constexpr EFI_GUID kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

    EFI_STATUS(EFIAPI* Supported)
    (EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE ControllerHandle,
     const EFI_DEVICE_PATH_PROTOCOL* RemainingDevicePath);
    EFI_STATUS(EFIAPI* Start)
    (EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE ControllerHandle,
     const EFI_DEVICE_PATH_PROTOCOL* RemainingDevicePath);
    EFI_STATUS(EFIAPI* Stop)
    (EFI_DRIVER_BINDING_PROTOCOL* This, EFI_HANDLE ControllerHandle, size_t NumberOfChildren,
     EFI_HANDLE* ChildHandleBuffer);
    uint32_t Version;
    EFI_HANDLE ImageHandle;
    EFI_HANDLE DriverBindingHandle;
};
static_assert(sizeof(EFI_DRIVER_BINDING_PROTOCOL) == 48);

// The names stay the driver's own.
struct EFI_COMPONENT_NAME2_PROTOCOL {
    static constexpr EFI_GUID kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;

    EFI_STATUS(EFIAPI* GetDriverName)
    (EFI_COMPONENT_NAME2_PROTOCOL* This, const char* Language, const char16_t** DriverName);
    EFI_STATUS(EFIAPI* GetControllerName)
    (EFI_COMPONENT_NAME2_PROTOCOL* This, EFI_HANDLE ControllerHandle, EFI_HANDLE ChildHandle, const char* Language,
     const char16_t** ControllerName);
    const char* SupportedLanguages;
};
static_assert(sizeof(EFI_COMPONENT_NAME2_PROTOCOL) == 24);

// The older protocol has the same layout, with three-letter language codes.
inline constexpr EFI_GUID EFI_COMPONENT_NAME_PROTOCOL_GUID = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;

enum EFI_DRIVER_HEALTH_STATUS : uint32_t {
    EfiDriverHealthStatusHealthy,
    EfiDriverHealthStatusRepairRequired,
    EfiDriverHealthStatusConfigurationRequired,
    EfiDriverHealthStatusFailed,
    EfiDriverHealthStatusReconnectRequired,
    EfiDriverHealthStatusRebootRequired,
};

struct EFI_DRIVER_HEALTH_HII_MESSAGE {
    EFI_HII_HANDLE HiiHandle;
    EFI_STRING_ID StringId;
    uint64_t MessageCode;
};
static_assert(sizeof(EFI_DRIVER_HEALTH_HII_MESSAGE) == 24);

using EFI_DRIVER_HEALTH_REPAIR_NOTIFY = EFI_STATUS(EFIAPI*)(size_t Value, size_t Limit);

struct EFI_DRIVER_HEALTH_PROTOCOL {
    static constexpr EFI_GUID kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

    // *MessageList is pool memory, closed by an entry with a null handle.
    EFI_STATUS(EFIAPI* GetHealthStatus)
    (EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE ControllerHandle, EFI_HANDLE ChildHandle,
     EFI_DRIVER_HEALTH_STATUS* HealthStatus, EFI_DRIVER_HEALTH_HII_MESSAGE** MessageList,
     EFI_HII_HANDLE* FormHiiHandle);
    EFI_STATUS(EFIAPI* Repair)
    (EFI_DRIVER_HEALTH_PROTOCOL* This, EFI_HANDLE ControllerHandle, EFI_HANDLE ChildHandle,
     EFI_DRIVER_HEALTH_REPAIR_NOTIFY RepairNotify);
};
static_assert(sizeof(EFI_DRIVER_HEALTH_PROTOCOL) == 16);
