// The standard's basic types. Its integers are C++'s own: UINTN is size_t, CHAR16 is char16_t and BOOLEAN is bool.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/status.h"

// The calling convention of everything that the firmware calls or is called through.
#define EFIAPI __attribute__((ms_abi))

using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = size_t;
using EFI_LBA = uint64_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;
using EFI_VIRTUAL_ADDRESS = uint64_t;

inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

inline constexpr size_t EFI_PAGE_SIZE = 4096;

struct EFI_TABLE_HEADER {
    uint64_t Signature;
    uint32_t Revision;
    uint32_t HeaderSize;
    uint32_t CRC32;
    uint32_t Reserved;
};
static_assert(sizeof(EFI_TABLE_HEADER) == 24);

struct EFI_TIME {
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
    uint8_t Pad1;
    uint32_t Nanosecond;
    int16_t TimeZone;
    uint8_t Daylight;
    uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;
