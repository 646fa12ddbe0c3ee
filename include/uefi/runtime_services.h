// The runtime services table: the clock, variables, reset and capsules.
#pragma once

#include "uefi/types.h"

struct EFI_MEMORY_DESCRIPTOR;

inline constexpr EFI_GUID EFI_GLOBAL_VARIABLE_GUID = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr uint32_t EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr uint32_t EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr uint32_t EFI_VARIABLE_HARDWARE_ERROR_RECORD = 0x08;
inline constexpr uint32_t EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS = 0x10;
inline constexpr uint32_t EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
inline constexpr uint32_t EFI_VARIABLE_APPEND_WRITE = 0x40;

// A bit of the global variables OsIndications and OsIndicationsSupported.
inline constexpr uint64_t EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 0x01;

struct EFI_TIME_CAPABILITIES {
    uint32_t Resolution;
    uint32_t Accuracy;
    bool SetsToZero;
};
static_assert(sizeof(EFI_TIME_CAPABILITIES) == 12);

enum EFI_RESET_TYPE : uint32_t { EfiResetCold, EfiResetWarm, EfiResetShutdown, EfiResetPlatformSpecific };

struct EFI_CAPSULE_HEADER {
    EFI_GUID CapsuleGuid;
    uint32_t HeaderSize;
    uint32_t Flags;
    uint32_t CapsuleImageSize;
};
static_assert(sizeof(EFI_CAPSULE_HEADER) == 28);

inline constexpr uint32_t CAPSULE_FLAGS_PERSIST_ACROSS_RESET = 0x00010000;
inline constexpr uint32_t CAPSULE_FLAGS_POPULATE_SYSTEM_TABLE = 0x00020000;
inline constexpr uint32_t CAPSULE_FLAGS_INITIATE_RESET = 0x00040000;

inline constexpr uint64_t EFI_RUNTIME_SERVICES_SIGNATURE = 0x56524553544E5552;

struct EFI_RUNTIME_SERVICES {
    EFI_TABLE_HEADER Hdr;

    EFI_STATUS(EFIAPI* GetTime)(EFI_TIME* Time, EFI_TIME_CAPABILITIES* Capabilities);
    EFI_STATUS(EFIAPI* SetTime)(const EFI_TIME* Time);
    EFI_STATUS(EFIAPI* GetWakeupTime)(bool* Enabled, bool* Pending, EFI_TIME* Time);
    EFI_STATUS(EFIAPI* SetWakeupTime)(bool Enable, const EFI_TIME* Time);

    EFI_STATUS(EFIAPI* SetVirtualAddressMap)
    (size_t MemoryMapSize, size_t DescriptorSize, uint32_t DescriptorVersion, EFI_MEMORY_DESCRIPTOR* VirtualMap);
    EFI_STATUS(EFIAPI* ConvertPointer)(size_t DebugDisposition, void** Address);

    EFI_STATUS(EFIAPI* GetVariable)
    (const char16_t* VariableName, const EFI_GUID* VendorGuid, uint32_t* Attributes, size_t* DataSize, void* Data);
    EFI_STATUS(EFIAPI* GetNextVariableName)(size_t* VariableNameSize, char16_t* VariableName, EFI_GUID* VendorGuid);
    EFI_STATUS(EFIAPI* SetVariable)
    (const char16_t* VariableName, const EFI_GUID* VendorGuid, uint32_t Attributes, size_t DataSize, const void* Data);

    EFI_STATUS(EFIAPI* GetNextHighMonotonicCount)(uint32_t* HighCount);
    void(EFIAPI* ResetSystem)(EFI_RESET_TYPE ResetType, EFI_STATUS ResetStatus, size_t DataSize, const void* ResetData);

    EFI_STATUS(EFIAPI* UpdateCapsule)
    (EFI_CAPSULE_HEADER** CapsuleHeaderArray, size_t CapsuleCount, EFI_PHYSICAL_ADDRESS ScatterGatherList);
    EFI_STATUS(EFIAPI* QueryCapsuleCapabilities)
    (EFI_CAPSULE_HEADER** CapsuleHeaderArray, size_t CapsuleCount, uint64_t* MaximumCapsuleSize,
     EFI_RESET_TYPE* ResetType);
    EFI_STATUS(EFIAPI* QueryVariableInfo)
    (uint32_t Attributes, uint64_t* MaximumVariableStorageSize, uint64_t* RemainingVariableStorageSize,
     uint64_t* MaximumVariableSize);
};
static_assert(sizeof(EFI_RUNTIME_SERVICES) == 136);
