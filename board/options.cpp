#include "board/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"

namespace foyer::board {
namespace {

std::string commandLine;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        pieces.push_back(text.substr(0, text.find(separator)));
        text.remove_prefix(std::min(text.size(), pieces.back().size() + 1));
    }
    return pieces;
}

// A name may be given more than once.
std::vector<std::string_view> ValuesOf(std::string_view name) {
    std::vector<std::string_view> values;
    for (const std::string_view word : Split(commandLine, ' ')) {
        if (word.substr(0, word.find('=')) == name)
            values.push_back(word.substr(std::min(word.size(), name.size() + 1)));
    }
    return values;
}

}  // namespace

void SetCommandLine(std::string_view text) {
    commandLine = text;
}

std::optional<std::string_view> Option(std::string_view name) {
    const auto values = ValuesOf(name);
    return values.empty() ? std::nullopt : std::optional(values.back());
}

std::optional<uint64_t> NumberOption(std::string_view name) {
    constexpr std::string_view kHexPrefix = "0x";
    const std::string_view text = Option(name).value_or("");
    return text.starts_with(kHexPrefix) ? ParseUnsigned(text.substr(kHexPrefix.size()), 16) : ParseUnsigned(text);
}

bool OptionLists(std::string_view name, std::string_view item) {
    return std::ranges::any_of(ValuesOf(name),
                               [item](auto list) { return std::ranges::count(Split(list, ','), item) > 0; });
}

}  // namespace foyer::board
