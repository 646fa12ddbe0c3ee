#include "engine/hii/config_string.h"

#include <algorithm>
#include <span>

#include "base/text.h"
#include "engine/format.h"

namespace foyer {
namespace {

using Text = std::u16string_view;

constexpr unsigned kHexadecimal = 16;
constexpr size_t kDigitsPerByte = 2;
constexpr size_t kMaxNameLength = 79;
constexpr size_t kLargestNumber = sizeof(uint64_t);

// The '&'-separated items of a string, one after another.
class Items {
public:
    explicit Items(Text text) : text_(text) {}

    bool AtEnd() const { return next_ >= text_.size(); }
    // Where the last item taken ends.
    size_t Position() const { return next_ == 0 ? 0 : next_ - 1; }

    Text Take() {
        const Text item = Peek();
        next_ += item.size() + 1;
        return item;
    }

    // The rest of the next item, if that begins with the key.
    std::optional<Text> Take(Text key) {
        if (AtEnd() || !Peek().starts_with(key)) return std::nullopt;
        return Take().substr(key.size());
    }

private:
    Text Peek() const { return AtEnd() ? Text() : text_.substr(next_, text_.find(u'&', next_) - next_); }

    Text text_;
    size_t next_ = 0;
};

// Each group of digits becomes one unit of the result.
template <typename Units>
std::optional<Units> ParseGroups(std::optional<Text> digits) {
    constexpr size_t kGroup = sizeof(typename Units::value_type) * kDigitsPerByte;
    if (!digits || digits->size() % kGroup != 0) return std::nullopt;
    Units units;
    for (size_t at = 0; at < digits->size(); at += kGroup) {
        const auto unit = ParseUnsigned(digits->substr(at, kGroup), kHexadecimal);
        if (!unit) return std::nullopt;
        units.push_back(static_cast<typename Units::value_type>(*unit));
    }
    return units;
}

// A little-endian number of any length. Leading zeros may be left out.
struct HexNumber {
    Text digits;

    static std::optional<HexNumber> Parse(std::optional<Text> digits, size_t width) {
        const auto isDigit = [](char16_t c) { return HexDigitValue(c).has_value(); };
        if (!digits || digits->empty() || !std::ranges::all_of(*digits, isDigit)) return std::nullopt;
        digits->remove_prefix(std::min(digits->find_first_not_of(u'0'), digits->size()));
        if (digits->size() > width * kDigitsPerByte) return std::nullopt;
        return HexNumber{*digits};
    }

    uint8_t Byte(size_t index) const {
        return Digit(index * kDigitsPerByte + 1) * kHexadecimal + Digit(index * kDigitsPerByte);
    }

    uint8_t Digit(size_t index) const { return index < digits.size() ? *HexDigitValue(digits.rbegin()[index]) : 0; }
};

struct Block {
    size_t offset;
    size_t width;
    HexNumber value;
};

std::optional<uint32_t> ParseSize(std::optional<Text> digits) {
    const auto number = digits ? ParseUnsigned(*digits, kHexadecimal) : std::nullopt;
    if (!number || *number > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(*number);
}

// Empty when any block is malformed.
std::vector<Block> ParseBlocks(Text text) {
    std::vector<Block> blocks;
    for (Items items(text); !items.AtEnd();) {
        if (const auto offsetDigits = items.Take(u"OFFSET=")) {
            const auto offset = ParseSize(offsetDigits);
            const auto width = ParseSize(items.Take(u"WIDTH="));
            const auto value = HexNumber::Parse(items.Take(u"VALUE="), width.value_or(0));
            if (!offset || !width || !value) return {};
            blocks.push_back({*offset, *width, *value});
        } else if (items.Take().starts_with(u"GUID=") && !blocks.empty()) {
            break;  // A second header brings defaults, or another variable.
        }
    }
    return blocks;
}

template <typename Units>
std::u16string HexGroups(const Units& units, Text format) {
    std::u16string text;
    for (const auto unit : units) text += Format(format, unit);
    return text;
}

}  // namespace

std::u16string BuildConfigHeader(const EFI_GUID& guid, Text name, Bytes devicePath) {
    return Format(u"GUID=%s&NAME=%s&PATH=%s", HexGroups(AsBytes(guid), u"%02x"), HexGroups(name, u"%04x"),
                  HexGroups(devicePath, u"%02x"));
}

std::u16string AppendOffsetWidth(std::u16string text, size_t offset, size_t width) {
    return text += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

std::u16string BufferToHexText(Bytes value) {
    // Whole varstores pass through here, too long to format byte by byte.
    constexpr Text kDigits = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(value.size() * kDigitsPerByte);
    for (auto byte = value.rbegin(); byte != value.rend(); ++byte) {
        text += kDigits[*byte / kHexadecimal];
        text += kDigits[*byte % kHexadecimal];
    }
    return text;
}

std::u16string ValueToConfigHex(Bytes value) {
    return value.size() <= kLargestNumber ? BufferToHexText(value) : HexGroups(Utf16In(value), u"%04X");
}

ConfigHeader ParseConfigHeader(Text text) {
    ConfigHeader header;
    Items items(text);
    const auto guid = ParseGroups<std::vector<uint8_t>>(items.Take(u"GUID="));
    if (!guid || guid->size() != sizeof header.guid) return header;
    CopyBytes(AsMutableBytes(header.guid), *guid);
    header.length = items.Position();

    const auto name = ParseGroups<std::u16string>(items.Take(u"NAME="));
    if (!name || name->size() > kMaxNameLength) return header;
    header.name = *name;
    header.length = items.Position();

    const auto path = ParseGroups<std::vector<uint8_t>>(items.Take(u"PATH="));
    if (!path) return header;
    header.devicePath = *path;
    header.length = items.Position();
    header.valid = true;
    return header;
}

std::vector<ConfigHeader> ParseConfigHeaders(Text response) {
    constexpr Text kNextHeader = u"&GUID=";
    std::vector<ConfigHeader> headers;
    for (size_t at = 0; at < response.size();) {
        if (ConfigHeader header = ParseConfigHeader(response.substr(at)); header.valid) {
            headers.push_back(std::move(header));
        }
        const size_t next = response.find(kNextHeader, at);
        if (next == Text::npos) break;
        at = next + 1;
    }
    return headers;
}

EFI_STATUS ApplyConfigBlocks(Text text, MutableBytes data, size_t start, OutsideBlocks outside) {
    const std::vector<Block> blocks = ParseBlocks(text);
    const size_t end = start + data.size();
    const auto reachesOutside = [&](const Block& block) {
        return block.offset < start || block.offset + block.width > end;
    };
    if (blocks.empty()) return EFI_INVALID_PARAMETER;
    if (outside == OutsideBlocks::Refuse && std::ranges::any_of(blocks, reachesOutside)) return EFI_INVALID_PARAMETER;
    for (const Block& block : blocks) {
        for (size_t at = std::max(block.offset, start); at < std::min(block.offset + block.width, end); ++at) {
            data[at - start] = block.value.Byte(at - block.offset);
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS CheckConfigResponse(Text response, bool nameValue) {
    static constexpr Text kNameValueKeys[] = {u"&NAME=", u"&PATH="};
    static constexpr Text kBufferKeys[] = {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=", u"&VALUE="};
    if (!response.starts_with(u"GUID=")) return EFI_NOT_FOUND;
    size_t at = 0;
    for (const Text key : nameValue ? std::span<const Text>(kNameValueKeys) : std::span<const Text>(kBufferKeys)) {
        at = response.find(key, at);
        if (at == Text::npos) return EFI_NOT_FOUND;
    }
    return EFI_SUCCESS;
}

EFI_STATUS ConfigValueToBuffer(MutableBytes buffer, Text digits) {
    const auto number = HexNumber::Parse(digits, buffer.size());
    if (!number) return EFI_INVALID_PARAMETER;
    for (size_t index = 0; index < buffer.size(); ++index) buffer[index] = number->Byte(index);
    return EFI_SUCCESS;
}

Result<Buffer> NameValueToBuffer(Text response, Text name, size_t width) {
    const std::u16string key = std::u16string(name) + u'=';
    std::optional<Text> digits;
    for (Items items(response); !items.AtEnd() && !(digits = items.Take(key));) items.Take();
    if (!digits) return Error(EFI_NOT_FOUND);

    auto value = Buffer::Allocate(width);
    RETURN_IF_ERROR(value.Status());
    if (width <= kLargestNumber) {
        RETURN_IF_ERROR(ConfigValueToBuffer(*value, *digits));
    } else {
        const auto characters = ParseGroups<std::u16string>(digits);
        if (!characters) return Error(EFI_INVALID_PARAMETER);
        CopyBytes(*value, AsBytes(*characters));
    }
    return value;
}

std::u16string WithoutConfigValues(Text text) {
    std::u16string request;
    for (Items items(text); !items.AtEnd();) {
        if (items.Take(u"VALUE=")) continue;
        if (!request.empty()) request += u'&';
        request += items.Take();
    }
    return request;
}

}  // namespace foyer
