// The board's command line, which is how a test changes the board: words of the form "name", "name=value" or
// "name=item,item". "without=<component>" leaves a component out; each component's header lists the words it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "uefi/types.h"

namespace foyer::board {

void SetCommandLine(std::string_view commandLine);
// Offers the line to the images that start later: a probe reads the board's options as the board does.
EFI_STATUS PublishCommandLine();

std::optional<std::string_view> Option(std::string_view name);  // empty for a bare word
std::optional<uint64_t> NumberOption(std::string_view name);    // decimal, or hexadecimal after "0x"
bool OptionLists(std::string_view name, std::string_view item);

// "fail=<operation>,...": whether a component is to make this operation fail.
inline bool ShouldFail(std::string_view operation) {
    return OptionLists("fail", operation);
}

}  // namespace foyer::board
