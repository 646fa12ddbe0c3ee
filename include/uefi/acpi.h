// ACPI tables: how they are found and published, and the boot graphics resource table.
#pragma once

#include "uefi/types.h"

// Configuration tables, each pointing at the root pointer.
inline constexpr EFI_GUID ACPI_10_TABLE_GUID = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr EFI_GUID EFI_ACPI_20_TABLE_GUID = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

struct [[gnu::packed]] EFI_ACPI_ROOT_SYSTEM_DESCRIPTION_POINTER {
    char Signature[8];
    uint8_t Checksum;
    char OemId[6];
    uint8_t Revision;
    uint32_t RsdtAddress;
    uint32_t Length;
    uint64_t XsdtAddress;
    uint8_t ExtendedChecksum;
    uint8_t Reserved[3];
};
static_assert(sizeof(EFI_ACPI_ROOT_SYSTEM_DESCRIPTION_POINTER) == 36);

struct [[gnu::packed]] EFI_ACPI_DESCRIPTION_HEADER {
    char Signature[4];
    uint32_t Length;
    uint8_t Revision;
    uint8_t Checksum;
    char OemId[6];
    char OemTableId[8];
    uint32_t OemRevision;
    uint32_t CreatorId;
    uint32_t CreatorRevision;
};
static_assert(sizeof(EFI_ACPI_DESCRIPTION_HEADER) == 36);

struct [[gnu::packed]] EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE {
    EFI_ACPI_DESCRIPTION_HEADER Header;
    uint16_t Version;
    uint8_t Status;
    uint8_t ImageType;
    uint64_t ImageAddress;
    uint32_t ImageOffsetX;
    uint32_t ImageOffsetY;
};
static_assert(sizeof(EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE) == 56);

struct EFI_ACPI_TABLE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

    EFI_STATUS(EFIAPI* InstallAcpiTable)
    (EFI_ACPI_TABLE_PROTOCOL* This, const void* AcpiTableBuffer, size_t AcpiTableBufferSize, size_t* TableKey);
    EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* This, size_t TableKey);
};
static_assert(sizeof(EFI_ACPI_TABLE_PROTOCOL) == 16);

// Only the first of its services, which lists the installed tables.
struct EFI_ACPI_SDT_PROTOCOL {
    static constexpr EFI_GUID kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

    uint32_t AcpiVersion;
    EFI_STATUS(EFIAPI* GetAcpiTable)
    (size_t Index, const EFI_ACPI_DESCRIPTION_HEADER** Table, uint32_t* Version, size_t* TableKey);
};
static_assert(offsetof(EFI_ACPI_SDT_PROTOCOL, GetAcpiTable) == 8);
