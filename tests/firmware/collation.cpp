// Comparison and patterns of names without regard to case, for the Latin letters as the platform's English does.
#include <optional>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "tests/firmware/internal.h"
#include "uefi/unicode_collation.h"

namespace foyer::test {
namespace {

using Collation = EFI_UNICODE_COLLATION2_PROTOCOL;

// A set such as "[0-9a-f]" at the front of a pattern: whether it holds the character, and how long it is.
std::optional<std::pair<bool, size_t>> MatchSet(std::u16string_view pattern, char16_t c) {
    const size_t end = pattern.find(u']');
    if (end == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view set = pattern.substr(1, end - 1);
    bool holds = false;
    for (size_t i = 0; i < set.size(); ++i) {
        const bool range = i + 2 < set.size() && set[i + 1] == u'-';
        const char16_t first = ToUpper(set[i]), last = ToUpper(range ? set[i + 2] : set[i]);
        holds |= ToUpper(c) >= first && ToUpper(c) <= last;
        if (range) i += 2;
    }
    return std::pair{holds, end + 1};
}

bool Matches(std::u16string_view text, std::u16string_view pattern) {
    if (pattern.empty()) return text.empty();
    switch (pattern.front()) {
    case u'*':
        for (size_t skip = 0; skip <= text.size(); ++skip) {
            if (Matches(text.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    case u'?': return !text.empty() && Matches(text.substr(1), pattern.substr(1));
    case u'[':
        if (const auto set = MatchSet(pattern, text.empty() ? u'\0' : text.front())) {
            return !text.empty() && set->first && Matches(text.substr(1), pattern.substr(set->second));
        }
        [[fallthrough]];
    default:
        return !text.empty() && ToUpper(text.front()) == ToUpper(pattern.front()) &&
               Matches(text.substr(1), pattern.substr(1));
    }
}

Collation protocol = {
    .StriColl = [](Collation*, const char16_t* first, const char16_t* second) EFIAPI -> intptr_t {
        for (; *first && ToUpper(*first) == ToUpper(*second); ++first, ++second) {
        }
        return intptr_t{ToUpper(*first)} - intptr_t{ToUpper(*second)};
    },
    .MetaiMatch = [](Collation*, const char16_t* text, const char16_t* pattern)
                      EFIAPI { return Matches(text, pattern); },
    .StrLwr =
        [](Collation*, char16_t* text) EFIAPI {
            for (; *text; ++text)
                *text = *text >= u'A' && *text <= u'Z' ? static_cast<char16_t>(*text - u'A' + u'a') : *text;
        },
    .StrUpr =
        [](Collation*, char16_t* text) EFIAPI {
            for (; *text; ++text) *text = ToUpper(*text);
        },
    .FatToStr =
        [](Collation*, size_t size, const char* fat, char16_t* text) EFIAPI {
            for (; size > 0 && *fat; --size) *text++ = static_cast<uint8_t>(*fat++);
            *text = 0;
        },
    .StrToFat =
        [](Collation*, const char16_t* text, size_t size, char* fat) EFIAPI {
            for (; size > 0 && *text; --size) *fat++ = static_cast<char>(ToUpper(*text++));
            return false;
        },
    .SupportedLanguages = "en",
};

}  // namespace

void InstallUnicodeCollation() {
    Publish(nullptr, protocol);
}

}  // namespace foyer::test
