// Progress and error codes, as a board shows them on its diagnostic display.
#pragma once

#include <cstddef>

#include "uefi/types.h"

using EFI_STATUS_CODE_TYPE = uint32_t;
using EFI_STATUS_CODE_VALUE = uint32_t;

inline constexpr EFI_STATUS_CODE_TYPE EFI_PROGRESS_CODE = 0x00000001;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_CODE = 0x00000002;
inline constexpr EFI_STATUS_CODE_TYPE EFI_DEBUG_CODE = 0x00000003;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MINOR = 0x40000000;
inline constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MAJOR = 0x80000000;

inline constexpr EFI_STATUS_CODE_VALUE EFI_SOFTWARE_DXE_BS_DRIVER = 0x03050000;
inline constexpr EFI_STATUS_CODE_VALUE EFI_SW_PC_USER_SETUP = 0x00000007;

struct EFI_STATUS_CODE_DATA {
    uint16_t HeaderSize;
    uint16_t Size;
    EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

// A text that goes with a status code.
enum EFI_STRING_TYPE : uint32_t { EfiStringAscii = 0, EfiStringUnicode = 1, EfiStringToken = 2 };

struct EFI_STATUS_CODE_STRING_DATA {
    static constexpr EFI_GUID kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

    EFI_STATUS_CODE_DATA DataHeader;
    EFI_STRING_TYPE StringType;
    union {
        const char* Ascii;
        const char16_t* Unicode;
    } String;
};
static_assert(offsetof(EFI_STATUS_CODE_STRING_DATA, String) == 24 && sizeof(EFI_STATUS_CODE_STRING_DATA) == 32);

struct EFI_STATUS_CODE_PROTOCOL {
    static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

    EFI_STATUS(EFIAPI* ReportStatusCode)
    (EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value, uint32_t Instance, const EFI_GUID* CallerId,
     const EFI_STATUS_CODE_DATA* Data);
};
static_assert(sizeof(EFI_STATUS_CODE_PROTOCOL) == 8);
