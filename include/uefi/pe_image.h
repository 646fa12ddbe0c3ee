// The PE/COFF image layout that UEFI images use, as far as checking an embedded signature needs it.
#pragma once

#include <cstddef>

#include "uefi/types.h"

inline constexpr uint16_t EFI_IMAGE_DOS_SIGNATURE = 0x5A4D;     // "MZ"
inline constexpr uint32_t EFI_IMAGE_NT_SIGNATURE = 0x00004550;  // "PE\0\0"
inline constexpr uint16_t EFI_IMAGE_NT_OPTIONAL_HDR32_MAGIC = 0x10B;
inline constexpr uint16_t EFI_IMAGE_NT_OPTIONAL_HDR64_MAGIC = 0x20B;
inline constexpr size_t EFI_IMAGE_DIRECTORY_ENTRY_SECURITY = 4;

struct [[gnu::packed]] EFI_IMAGE_DOS_HEADER {
    uint16_t e_magic;
    uint8_t reserved[58];
    uint32_t e_lfanew;  // where the PE signature stands
};
static_assert(sizeof(EFI_IMAGE_DOS_HEADER) == 64);

struct [[gnu::packed]] EFI_IMAGE_FILE_HEADER {
    uint16_t Machine;
    uint16_t NumberOfSections;
    uint32_t TimeDateStamp;
    uint32_t PointerToSymbolTable;
    uint32_t NumberOfSymbols;
    uint16_t SizeOfOptionalHeader;
    uint16_t Characteristics;
};
static_assert(sizeof(EFI_IMAGE_FILE_HEADER) == 20);

struct [[gnu::packed]] EFI_IMAGE_DATA_DIRECTORY {
    uint32_t VirtualAddress;  // of the security directory: an offset into the file
    uint32_t Size;
};
static_assert(sizeof(EFI_IMAGE_DATA_DIRECTORY) == 8);

// The fields that both kinds of optional header have at the same place.
struct [[gnu::packed]] EFI_IMAGE_OPTIONAL_HEADER_COMMON {
    uint16_t Magic;
    uint8_t reserved[58];
    uint32_t SizeOfHeaders;
    uint32_t CheckSum;
};
static_assert(offsetof(EFI_IMAGE_OPTIONAL_HEADER_COMMON, SizeOfHeaders) == 60);
static_assert(offsetof(EFI_IMAGE_OPTIONAL_HEADER_COMMON, CheckSum) == 64);

// Where the count of data directories stands; the directories follow it.
inline constexpr size_t EFI_IMAGE_RVA_COUNT_OFFSET32 = 92;
inline constexpr size_t EFI_IMAGE_RVA_COUNT_OFFSET64 = 108;

struct [[gnu::packed]] EFI_IMAGE_SECTION_HEADER {
    char Name[8];
    uint32_t VirtualSize;
    uint32_t VirtualAddress;
    uint32_t SizeOfRawData;
    uint32_t PointerToRawData;
    uint32_t PointerToRelocations;
    uint32_t PointerToLinenumbers;
    uint16_t NumberOfRelocations;
    uint16_t NumberOfLinenumbers;
    uint32_t Characteristics;
};
static_assert(sizeof(EFI_IMAGE_SECTION_HEADER) == 40);

inline constexpr uint16_t WIN_CERT_REVISION_2_0 = 0x0200;
inline constexpr uint16_t WIN_CERT_TYPE_PKCS_SIGNED_DATA = 0x0002;

// An entry of the certificate table; the signature follows.
struct [[gnu::packed]] WIN_CERTIFICATE {
    uint32_t dwLength;  // the header included
    uint16_t wRevision;
    uint16_t wCertificateType;
};
static_assert(sizeof(WIN_CERTIFICATE) == 8);
