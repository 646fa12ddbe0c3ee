// The identifiers and values that packages, forms and their protocols share.
#pragma once

#include "uefi/types.h"

using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = uint16_t;
using EFI_IMAGE_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_VARSTORE_ID = uint16_t;

struct [[gnu::packed]] EFI_HII_TIME {
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
};
static_assert(sizeof(EFI_HII_TIME) == 3);

struct [[gnu::packed]] EFI_HII_DATE {
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;
};
static_assert(sizeof(EFI_HII_DATE) == 4);

// The value of a cross reference question: where it leads. At 2 + 2 + 16 + 2 = 22 bytes it sets
// the size of EFI_IFR_TYPE_VALUE.
struct [[gnu::packed]] EFI_HII_REF {
    EFI_QUESTION_ID QuestionId;
    EFI_FORM_ID FormId;
    EFI_GUID FormSetGuid;
    EFI_STRING_ID DevicePath;
};
static_assert(sizeof(EFI_HII_REF) == 22);

// For the four numeric types, 1 << type is the width in bytes: 0x03 gives 8.
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_8 = 0x00;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_16 = 0x01;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_32 = 0x02;
inline constexpr uint8_t EFI_IFR_TYPE_NUM_SIZE_64 = 0x03;
inline constexpr uint8_t EFI_IFR_TYPE_BOOLEAN = 0x04;
inline constexpr uint8_t EFI_IFR_TYPE_TIME = 0x05;
inline constexpr uint8_t EFI_IFR_TYPE_DATE = 0x06;
inline constexpr uint8_t EFI_IFR_TYPE_STRING = 0x07;
inline constexpr uint8_t EFI_IFR_TYPE_OTHER = 0x08;
inline constexpr uint8_t EFI_IFR_TYPE_UNDEFINED = 0x09;
inline constexpr uint8_t EFI_IFR_TYPE_ACTION = 0x0A;
inline constexpr uint8_t EFI_IFR_TYPE_BUFFER = 0x0B;
inline constexpr uint8_t EFI_IFR_TYPE_REF = 0x0C;

// Carries no tag; the type constant travels separately, as in Callback, and reading must follow
// it. In stored forms only the bytes of the live member are present, so copying
// sizeof(EFI_IFR_TYPE_VALUE) from an opcode could read into the next one.
union [[gnu::packed]] EFI_IFR_TYPE_VALUE {
    EFI_HII_REF ref;  // The largest member comes first, so that {} clears them all.
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    uint64_t u64;
    bool b;
    EFI_HII_TIME time;
    EFI_HII_DATE date;
    EFI_STRING_ID string;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);
