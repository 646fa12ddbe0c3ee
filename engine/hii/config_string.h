// The spelling of HII configuration strings:
//
//     GUID=<bytes>&NAME=<characters>&PATH=<bytes>&OFFSET=10&WIDTH=2&VALUE=1234
//
// A byte takes two hexadecimal digits and a character four. A value is one little-endian number, so its last byte is
// written first. Some drivers compare these strings as text, so the case of the digits is part of the spelling.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/buffer.h"
#include "uefi/guid.h"

namespace foyer {

std::u16string BuildConfigHeader(const EFI_GUID& guid, std::u16string_view name, Bytes devicePath);

// The text with "&OFFSET=10&WIDTH=2" behind it.
std::u16string AppendOffsetWidth(std::u16string text, size_t offset, size_t width);

std::u16string BufferToHexText(Bytes value);

// The value of a name/value item: a number, or a text if it has more than eight bytes.
std::u16string ValueToConfigHex(Bytes value);

struct ConfigHeader {
    EFI_GUID guid{};
    std::u16string name;
    std::vector<uint8_t> devicePath;
    size_t length = 0;  // in characters; on failure, where the fault lies
    bool valid = false;
};
ConfigHeader ParseConfigHeader(std::u16string_view text);

// The headers of every configuration in a response that holds several, each "&GUID=" beginning the next.
std::vector<ConfigHeader> ParseConfigHeaders(std::u16string_view response);

// Copies the string's blocks into `data`, which holds the variable's bytes from `start` on. It is all or nothing:
// EFI_INVALID_PARAMETER when a block is malformed or there is none.
enum class OutsideBlocks { Refuse, Ignore };
EFI_STATUS ApplyConfigBlocks(std::u16string_view text, MutableBytes data, size_t start = 0,
                             OutsideBlocks outside = OutsideBlocks::Refuse);

// EFI_NOT_FOUND unless the response has its header and, for a buffer store, a block with a value.
EFI_STATUS CheckConfigResponse(std::u16string_view response, bool nameValue);

// A number's digits, last byte first, into all of `buffer`. Leading zeros may be left out.
EFI_STATUS ConfigValueToBuffer(MutableBytes buffer, std::u16string_view digits);

// The `width` bytes of the named item of a response.
Result<Buffer> NameValueToBuffer(std::u16string_view response, std::u16string_view name, size_t width);

// Turns a response back into the request for it.
std::u16string WithoutConfigValues(std::u16string_view text);

}  // namespace foyer
