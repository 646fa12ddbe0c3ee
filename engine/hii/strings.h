// Texts by token: the driver's own, and those that other drivers' forms name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "uefi/hii_types.h"

namespace foyer {

// Stands for the driver's own package list wherever this file takes a handle.
inline const EFI_HII_HANDLE kOwnStrings = reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0});

inline constexpr EFI_STRING_ID kNewString = 0;
inline constexpr EFI_STRING_ID kNoString = 0xFFFF;

// Puts the package list that is attached to the image into the HII database, and takes it out again.
void RegisterOwnStrings();
void UnregisterOwnStrings();

// The real handle of that list, for passing to the firmware; null when the image has none.
EFI_HII_HANDLE OwnHiiHandle();

// The language in which texts are shown. It is taken from "PlatformLang" once, and then changes only when it is set.
const std::string& CurrentLanguageCode();
void SetCurrentLanguageCode(std::string_view code);

// The text in the given language, or the current one; failing that, in English. Empty when there is none.
std::u16string LookupHiiString(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language = {});

inline std::u16string OwnString(EFI_STRING_ID token) {
    return LookupHiiString(kOwnStrings, token);
}

// The text in the language that "PlatformLang" holds right now, else in English, else in any of the package's.
Result<std::u16string> HiiGetStringWithFallback(EFI_HII_HANDLE strings, EFI_STRING_ID token);

// Sets a token's text, or with kNewString adds one, in the package's best match for the language.
// Returns the token, or kNoString. The text must be terminated.
EFI_STRING_ID SetHiiString(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language,
                           const char16_t* text);

inline EFI_STRING_ID SetHiiString(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language,
                                  const std::u16string& text) {
    return SetHiiString(strings, token, language, text.c_str());
}

// The package list's languages, separated by ';'.
std::string GetPackageLanguages(EFI_HII_HANDLE strings);

// The language of the `supported` list that suits the first candidate which any of them suits: the first that begins
// with the whole candidate; else the candidate cut at one of its '-', as little cut as may be: "en-US" takes "en";
// else the last that agrees with it past one of its '-': "en-US" takes "en-GB".
std::optional<std::string> SelectBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates);

}  // namespace foyer
