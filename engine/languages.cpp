#include "engine/languages.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "base/variable.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"

namespace foyer {
namespace {

std::vector<LanguageRecord> languages;

std::vector<std::string> CodesIn(const char16_t* variable) {
    const std::string list = AsciiIn(ReadVariable(variable, EFI_GLOBAL_VARIABLE_GUID).ValueOr({}));
    std::vector<std::string> codes;
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (end > start) codes.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}

std::vector<std::string> PlatformLanguageCodes() {
    for (const char16_t* variable : {u"PlatformLangCodes", u"PlatformLang"}) {
        if (std::vector<std::string> codes = CodesIn(variable); !codes.empty()) return codes;
    }
    return {"en-US"};
}

}  // namespace

void LoadLanguageList() {
    const std::vector<std::string> codes = PlatformLanguageCodes();
    if (std::ranges::equal(codes, languages, {}, {}, &LanguageRecord::code)) return;
    languages.clear();
    for (const std::string& code : codes) {
        languages.push_back({code, Widen(code), LookupHiiString(kOwnStrings, str::kLanguageName, code), kNoString});
    }
}

uint16_t LanguageNameToken(LanguageRecord& language) {
    if (language.nameToken == kNoString) language.nameToken = NewStringAllLanguages(kOwnStrings, language.name);
    return language.nameToken;
}

std::span<LanguageRecord> EngineLanguageList() {
    if (languages.empty()) LoadLanguageList();
    return languages;
}

uint16_t NewStringAllLanguages(HiiHandle strings, const std::u16string& text) {
    const uint16_t token = SetHiiString(strings, kNewString, EngineLanguageList().front().code, text);
    if (token == kNoString) return token;
    for (const LanguageRecord& language : EngineLanguageList().subspan(1)) {
        if (SetHiiString(strings, token, language.code, text) != kNoString) continue;
        // This language's package does not reach up to the token, so it chooses one for all.
        const uint16_t its = SetHiiString(strings, kNewString, language.code, text);
        if (its != kNoString) return UpdateStringAllLanguages(strings, its, text);
    }
    return token;
}

uint16_t UpdateStringAllLanguages(HiiHandle strings, uint16_t token, const std::u16string& text) {
    for (const LanguageRecord& language : EngineLanguageList()) {
        if (const uint16_t set = SetHiiString(strings, token, language.code, text); set != kNoString) token = set;
    }
    return token;
}

void ClearStringAllLanguages(HiiHandle strings, uint16_t token) {
    UpdateStringAllLanguages(strings, token, {});
}

}  // namespace foyer
