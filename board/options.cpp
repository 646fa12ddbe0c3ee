#include "board/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/protocol.h"
#include "base/text.h"

namespace foyer::board {
namespace {

// The board offers its line to the images that it starts, the probes, which have none of their own.
constexpr EFI_GUID kCommandLineGuid = "326E3402-8C24-4EFB-AE55-D2041B49D560"_guid;

std::optional<std::string> commandLine;

const std::string& CommandLine() {
    if (!commandLine) {
        const auto* published = static_cast<const char*>(LocateInterface(kCommandLineGuid));
        commandLine = published ? published : "";
    }
    return *commandLine;
}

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
    for (const std::string_view word : Split(CommandLine(), ' ')) {
        if (word.substr(0, word.find('=')) == name)
            values.push_back(word.substr(std::min(word.size(), name.size() + 1)));
    }
    return values;
}

}  // namespace

void SetCommandLine(std::string_view text) {
    commandLine = std::string(text);
}

EFI_STATUS PublishCommandLine() {
    EFI_HANDLE handle = nullptr;
    return InstallInterface(handle, kCommandLineGuid, CommandLine().c_str());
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
