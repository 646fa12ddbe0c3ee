// Configuration strings: "GUID=..&NAME=..&PATH=..", then "&OFFSET=..&WIDTH=.." and, in a response, "&VALUE=..".
#include <algorithm>

#include "base/protocol.h"
#include "base/text.h"
#include "tests/firmware/internal.h"
#include "uefi/hii.h"

namespace foyer::test {
namespace {

using Routing = EFI_HII_CONFIG_ROUTING_PROTOCOL;
using Text = std::u16string_view;

constexpr unsigned kHex = 16;
constexpr size_t kDigitsPerByte = 2;

// Takes "key=value" and the ampersand after it off the front.
std::optional<Text> TakeField(Text& rest, Text key) {
    if (!rest.starts_with(key)) return std::nullopt;
    const Text value = rest.substr(key.size(), rest.find(u'&') - key.size());
    rest.remove_prefix(std::min(key.size() + value.size() + 1, rest.size()));
    return value;
}

std::optional<uint64_t> TakeNumber(Text& rest, Text key) {
    const auto digits = TakeField(rest, key);
    return digits ? ParseUnsigned(*digits, kHex) : std::nullopt;
}

std::optional<std::vector<uint8_t>> HexBytes(Text digits) {
    const std::u16string even = std::u16string(digits.size() % kDigitsPerByte, u'0').append(digits);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < even.size(); i += kDigitsPerByte) {
        const auto byte = ParseUnsigned(even.substr(i, kDigitsPerByte), kHex);
        if (!byte) return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

// Takes the header off the front, and gives its path's digits.
std::optional<Text> TakeHeader(Text& rest) {
    if (!TakeField(rest, u"GUID=") || !TakeField(rest, u"NAME=")) return std::nullopt;
    return TakeField(rest, u"PATH=");
}

Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindOwner(const char16_t* configuration, const char16_t** progress) {
    *progress = configuration;
    Text rest = TextOrEmpty(configuration);
    const auto digits = TakeHeader(rest);
    const auto path = digits ? HexBytes(*digits) : std::nullopt;
    if (!path) return Error(EFI_INVALID_PARAMETER);
    for (EFI_HANDLE handle : LocateHandles(EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid)) {
        if (SameBytes(DevicePath::Of(handle).View(), *path))
            return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
    }
    return Error(EFI_NOT_FOUND);
}

EFI_STATUS EFIAPI ExtractConfig(Routing*, const char16_t* request, const char16_t** progress, char16_t** results) {
    const auto owner = FindOwner(request, progress);
    RETURN_IF_ERROR(owner.Status());
    RETURN_IF_ERROR(InjectedFault(Service::ExtractConfig));
    return (*owner)->ExtractConfig(*owner, request, progress, results);
}

EFI_STATUS EFIAPI RouteConfig(Routing*, const char16_t* configuration, const char16_t** progress) {
    const auto owner = FindOwner(configuration, progress);
    RETURN_IF_ERROR(owner.Status());
    RETURN_IF_ERROR(InjectedFault(Service::RouteConfig));
    return (*owner)->RouteConfig(*owner, configuration, progress);
}

// A value is one little-endian number, so its last byte is written first.
std::u16string ValueDigits(Bytes value) {
    constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string digits;
    for (size_t i = value.size(); i-- > 0;) digits += {kDigits[value[i] / kHex], kDigits[value[i] % kHex]};
    return digits;
}

std::u16string TextBetween(const char16_t* start, const char16_t* end) {
    return {start, end[-1] == u'&' ? end - 1 : end};
}

EFI_STATUS EFIAPI BlockToConfig(Routing*, const char16_t* request, const uint8_t* block, size_t blockSize,
                                char16_t** config, const char16_t** progress) {
    *progress = request;
    Text rest = TextOrEmpty(request);
    if (!block || !config || !TakeHeader(rest)) return EFI_INVALID_PARAMETER;
    std::u16string response = TextBetween(request, rest.data());
    for (*progress = rest.data(); !rest.empty(); *progress = rest.data()) {
        const auto offset = TakeNumber(rest, u"OFFSET=");
        const auto width = TakeNumber(rest, u"WIDTH=");
        if (!offset || !width) return EFI_INVALID_PARAMETER;
        const auto value = Slice(Bytes(block, blockSize), *offset, *width);
        if (!value) return EFI_DEVICE_ERROR;
        response += u'&' + TextBetween(*progress, rest.data()) + u"&VALUE=" + ValueDigits(*value);
    }
    *config = NewPoolText(response);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ConfigToBlock(Routing*, const char16_t* response, uint8_t* block, size_t* blockSize,
                                const char16_t** progress) {
    *progress = response;
    Text rest = TextOrEmpty(response);
    if (!blockSize || !TakeHeader(rest)) return EFI_INVALID_PARAMETER;
    size_t needed = 0;
    // Another header starts the alternative configurations, which are not the block's.
    for (*progress = rest.data(); !rest.empty() && !rest.starts_with(u"GUID="); *progress = rest.data()) {
        const auto offset = TakeNumber(rest, u"OFFSET=");
        const auto width = TakeNumber(rest, u"WIDTH=");
        const auto digits = TakeField(rest, u"VALUE=");
        auto value = digits ? HexBytes(*digits) : std::nullopt;
        if (!offset || !width || !value || *offset > UINT32_MAX || *width > UINT16_MAX) return EFI_INVALID_PARAMETER;
        std::ranges::reverse(*value);
        value->resize(*width);
        needed = std::max(needed, *offset + *width);
        if (block && *offset + *width <= *blockSize) std::ranges::copy(*value, block + *offset);
    }
    if (needed > *blockSize) {
        *blockSize = needed;
        return EFI_BUFFER_TOO_SMALL;
    }
    if (needed != 0) *blockSize = needed - 1;  // the index of the last byte written
    return block ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

Routing routing{.ExtractConfig = ExtractConfig,
                .ExportConfig = nullptr,
                .RouteConfig = RouteConfig,
                .BlockToConfig = BlockToConfig,
                .ConfigToBlock = ConfigToBlock,
                .GetAltConfig = nullptr};

}  // namespace

void InstallConfigRouting() {
    Publish(nullptr, routing);
}

}  // namespace foyer::test
