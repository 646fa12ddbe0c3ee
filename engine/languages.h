// The languages that the platform offers.
#pragma once

#include <span>
#include <string>

#include "foyer/post_manager.h"

namespace foyer {

struct LanguageRecord {
    std::string code;  // "en-US"
    std::u16string wideCode;
    std::u16string name;  // in the language itself
    uint16_t nameToken;   // that name among the driver's strings, the same in every language; see LanguageNameToken
};

// Builds the list from "PlatformLangCodes", else from "PlatformLang", else as "en-US" alone.
void LoadLanguageList();

// The setup languages, in the order that setup offers them.
std::span<LanguageRecord> EngineLanguageList();

// The language's name token, added on first use: a text added in every language costs the boot dozens of string
// updates, and only the language lists of setup and of the override need it.
uint16_t LanguageNameToken(LanguageRecord& language);

// Adds a text to a package list under one token in every language. 0xFFFF when that fails.
uint16_t NewStringAllLanguages(HiiHandle strings, const std::u16string& text);

// Sets a token's text in every language; token 0 makes a new one. Returns the token.
uint16_t UpdateStringAllLanguages(HiiHandle strings, uint16_t token, const std::u16string& text);

void ClearStringAllLanguages(HiiHandle strings, uint16_t token);

}  // namespace foyer
