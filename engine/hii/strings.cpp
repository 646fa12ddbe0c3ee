#include "engine/hii/strings.h"

#include <algorithm>
#include <vector>

#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "engine/hii/protocols.h"

namespace foyer {
namespace {

constexpr char kEnglish[] = "en-US";
constexpr size_t kMaxLanguageCodeLength = 39;

// Finding a token is the slow part of a lookup, so the first try has room for nearly every text.
constexpr size_t kUsualTextLength = 256;

struct StringState {
    EFI_HII_HANDLE own = nullptr;
    std::string currentLanguage;
    std::string platformLanguage;  // as last read
} state;

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE strings) {
    return strings == kOwnStrings ? state.own : strings;
}

std::vector<std::string_view> SplitLanguages(std::string_view list) {
    std::vector<std::string_view> languages;
    while (!list.empty()) {
        const size_t end = std::min(list.find(';'), list.size());
        languages.push_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return languages;
}

// Better matches rank higher.
enum class LanguageMatch { None, Partial, Broader, Whole };

// The candidate matches whole when all of it begins the language. The language is broader when it is the candidate
// cut at one of its '-': "en" for "en-US". They match in part when they agree up to a '-' of the candidate and
// beyond: "en-GB" for "en-US".
LanguageMatch CompareLanguage(std::string_view candidate, std::string_view language) {
    const auto [stop, unused] = std::ranges::mismatch(candidate, language);
    const std::string_view agreed = candidate.substr(0, static_cast<size_t>(stop - candidate.begin()));
    if (agreed.empty()) return LanguageMatch::None;
    if (agreed.size() == candidate.size()) return LanguageMatch::Whole;
    if (agreed.size() == language.size() && candidate[agreed.size()] == '-') return LanguageMatch::Broader;
    return agreed.find('-') != std::string_view::npos ? LanguageMatch::Partial : LanguageMatch::None;
}

enum class Refresh { No, Yes };

const std::string& GetPlatformLang(Refresh refresh) {
    if (refresh == Refresh::Yes || state.platformLanguage.empty()) {
        state.platformLanguage = AsciiIn(ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE_GUID).ValueOr({}));
        if (state.platformLanguage.empty()) state.platformLanguage = kEnglish;
    }
    return state.platformLanguage;
}

Result<std::u16string> GetString(EFI_HII_HANDLE strings, EFI_STRING_ID token, const std::string& language) {
    std::u16string text(kUsualTextLength, u'\0');
    size_t size = AsBytes(text).size();
    EFI_HII_STRING_PROTOCOL* hii = HiiString();
    if (!hii) return Error(EFI_NOT_FOUND);
    const auto read = [&] {
        return hii->GetString(hii, language.c_str(), strings, token, text.data(), &size, nullptr);
    };
    EFI_STATUS status = read();
    if (status == EFI_BUFFER_TOO_SMALL) {
        text.resize(size / sizeof(char16_t) + 1);
        status = read();
    }
    RETURN_IF_ERROR(status);
    return std::u16string(text.c_str());
}

Result<std::u16string> GetStringInAnyLanguage(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view list) {
    for (const std::string_view language : SplitLanguages(list)) {
        auto text = GetString(strings, token, std::string(language));
        if (text.Status() != EFI_INVALID_LANGUAGE) return text;
    }
    return Error(EFI_INVALID_LANGUAGE);
}

Result<std::u16string> HiiGetStringInLanguage(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language) {
    const std::string languages = GetPackageLanguages(strings);
    const auto best = SelectBestLanguage(languages, {language, GetPlatformLang(Refresh::No), kEnglish, languages});
    if (!best) return Error(EFI_NOT_FOUND);
    auto text = GetString(strings, token, *best);
    if (text.Status() != EFI_INVALID_LANGUAGE) return text;
    // The token exists, but not in that language. English is likelier to be understood than the list's first.
    return GetStringInAnyLanguage(strings, token, kEnglish + (';' + languages));
}

}  // namespace

void RegisterOwnStrings() {
    void* list = nullptr;
    const EFI_STATUS opened = BootServices().OpenProtocol(ImageHandle(), &EFI_HII_PACKAGE_LIST_PROTOCOL_GUID, &list,
                                                          ImageHandle(), nullptr, EFI_OPEN_PROTOCOL_GET_PROTOCOL);
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (EFI_ERROR(opened) || !list || !database ||
        EFI_ERROR(database->NewPackageList(database, static_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list), nullptr,
                                           &state.own))) {
        state.own = nullptr;
    }
}

void UnregisterOwnStrings() {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (state.own && database) database->RemovePackageList(database, std::exchange(state.own, nullptr));
}

EFI_HII_HANDLE OwnHiiHandle() {
    return state.own;
}

const std::string& CurrentLanguageCode() {
    if (state.currentLanguage.empty()) SetCurrentLanguageCode(GetPlatformLang(Refresh::Yes));
    return state.currentLanguage;
}

void SetCurrentLanguageCode(std::string_view code) {
    state.currentLanguage = code.substr(0, kMaxLanguageCodeLength);
}

std::u16string LookupHiiString(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language) {
    strings = Resolve(strings);
    if (!strings || EFI_ERROR(LocateHiiProtocols())) return {};
    auto text = HiiGetStringInLanguage(strings, token, language.empty() ? CurrentLanguageCode() : language);
    return text ? *std::move(text) : GetString(strings, token, kEnglish).ValueOr({});
}

Result<std::u16string> HiiGetStringWithFallback(EFI_HII_HANDLE strings, EFI_STRING_ID token) {
    return HiiGetStringInLanguage(Resolve(strings), token, GetPlatformLang(Refresh::Yes));
}

EFI_STRING_ID SetHiiString(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::string_view language,
                           const char16_t* text) {
    strings = Resolve(strings);
    EFI_HII_STRING_PROTOCOL* hii = HiiString();
    const auto best = SelectBestLanguage(GetPackageLanguages(strings), {language});
    if (!hii || !best || !text) return kNoString;
    const EFI_STATUS status = token == kNewString
                                  ? hii->NewString(hii, strings, &token, best->c_str(), nullptr, text, nullptr)
                                  : hii->SetString(hii, strings, token, best->c_str(), text, nullptr);
    return EFI_ERROR(status) ? kNoString : token;
}

std::string GetPackageLanguages(EFI_HII_HANDLE strings) {
    strings = Resolve(strings);
    EFI_HII_STRING_PROTOCOL* hii = HiiString();
    if (!strings || !hii) return {};
    auto list = QueryBuffer([strings, hii](uint8_t* data, size_t* size) {
        char none = '\0';  // Older firmware refuses a null buffer even when asked only for the size.
        return hii->GetLanguages(hii, strings, data ? reinterpret_cast<char*>(data) : &none, size);
    });
    return list ? AsciiIn(*list) : std::string();
}

std::optional<std::string> SelectBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates) {
    const std::vector<std::string_view> languages = SplitLanguages(supported);
    for (std::string_view candidate : candidates) {
        candidate = candidate.substr(0, candidate.find(';'));
        std::optional<std::string_view> chosen;
        LanguageMatch best = LanguageMatch::None;
        for (const std::string_view language : languages) {
            const LanguageMatch match = CompareLanguage(candidate, language);
            if (match == LanguageMatch::None || match < best) continue;
            // Of broader ones the narrowest, of partial ones the last.
            if (match == best && match == LanguageMatch::Broader && language.size() < chosen->size()) continue;
            chosen = language;
            best = match;
            if (match == LanguageMatch::Whole) break;
        }
        if (chosen) return std::string(*chosen);
    }
    return std::nullopt;
}

}  // namespace foyer
