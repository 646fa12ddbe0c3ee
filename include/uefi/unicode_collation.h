// Comparison and case conversion by the rules of a language.
#pragma once

#include "uefi/types.h"

struct EFI_UNICODE_COLLATION2_PROTOCOL {
    static constexpr EFI_GUID kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;

    intptr_t(EFIAPI* StriColl)(EFI_UNICODE_COLLATION2_PROTOCOL* This, const char16_t* First, const char16_t* Second);
    bool(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION2_PROTOCOL* This, const char16_t* String, const char16_t* Pattern);
    void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION2_PROTOCOL* This, char16_t* String);
    void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION2_PROTOCOL* This, char16_t* String);
    void(EFIAPI* FatToStr)(EFI_UNICODE_COLLATION2_PROTOCOL* This, size_t FatSize, const char* Fat, char16_t* String);
    bool(EFIAPI* StrToFat)(EFI_UNICODE_COLLATION2_PROTOCOL* This, const char16_t* String, size_t FatSize, char* Fat);
    const char* SupportedLanguages;
};
static_assert(sizeof(EFI_UNICODE_COLLATION2_PROTOCOL) == 56);

// The older protocol has the same layout, with three-letter language codes.
inline constexpr EFI_GUID EFI_UNICODE_COLLATION_PROTOCOL_GUID = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
