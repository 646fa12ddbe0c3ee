#include "hwmon/memory_timings.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "foyer/readout_protocols.h"
#include "hwmon/board_info.h"

namespace foyer {
namespace {

// Platform type 1 reads the memory controller's registers directly, types 2 to 5 through the management network.
constexpr uint8_t kDirectPlatform = 1;
constexpr uint64_t kConfigurationBase = 0xF8000000;
constexpr uint64_t kControllerSelect = 0xF80C110C;
constexpr uint64_t kChannelPresence[] = {0xF80C2040, 0xF80C2048};
constexpr uint64_t kIndirectIndex = 0xF80C2098;
constexpr uint64_t kIndirectData = 0xF80C209C;
constexpr uint32_t kIndirectReady = 1u << 31;
// The controller answers within a few reads; one that never does must not hang setup.
constexpr size_t kIndirectPolls = 10000;
constexpr uint64_t kNetworkIndex = 0xF80000B8;
constexpr uint64_t kNetworkData = 0xF80000BC;
constexpr uint32_t kNetworkChannelBases[] = {0x50000, 0x150000};
constexpr uint32_t kNetworkPresenceOffset = 0x200;
constexpr uint32_t kNetworkPresenceMask = 0x7F;

constexpr uint32_t kSplitField = 0xFFFFFFFF;  // a shift that says each channel has its half of the register
constexpr uint16_t kOneBasedKey = 2106;
constexpr uint16_t kWideSplitKey = 2050;

struct RegisterRow {
    uint16_t key;
    uint32_t reg;
    uint32_t mask;
    uint32_t shift;
};

constexpr RegisterRow kDirectRows[] = {
    {2038, 0xC2200, 0x1F, 0},
    {2040, 0xC2200, 0x1F, 8},
    {2042, 0xC2200, 0x1F, 16},
    {2044, 0xC2200, 0x3F, 24},
    {2106, 0xC2094, 0x1, 20},
    {2046, 0xC2204, 0x7F, 0},
    {2145, 0xC2204, 0xF, 24},
    {2147, 0xC2204, 0xF, 8},
    {2153, 0xC2204, 0xF, 12},
    {2048, 0xC220C, 0xF, 8},
    {2155, 0xC220C, 0xF, 12},
    {2143, 0xC220C, 0x1F, 0},
    {2149, 0xC222C, 0x1F, 0},
    {2151, 0xC2204, 0x3F, 16},
    {2050, 0xC22A0, 0x7FF, kSplitField},
    {2165, 0xC2218, 0x3, 30},
    {2167, 0xC2218, 0xF, 24},
    {2169, 0xC2218, 0xF, 16},
    {2171, 0xC2218, 0xF, 8},
    {2173, 0xC2218, 0xF, 0},
    {2175, 0xC221C, 0xF, 28},
    {2177, 0xC221C, 0xF, 24},
    {2179, 0xC221C, 0x1F, 16},
    {2181, 0xC221C, 0x1F, 8},
    {2208, 0xC2214, 0xF, 16},
    {2210, 0xC2214, 0xF, 8},
    {2212, 0xC2214, 0xF, 0},
    {2214, 0xC220C, 0x7FF, 20},
    {2206, 0xC2094, 0x1, 15},
    {2216, 0xC2208, 0x3FF, 20},
    {2218, 0xC2208, 0xFFFF, 0},
    {2220, 0xC2220, 0x3F, 8},
    {2222, 0xC2220, 0xF, 0},
    {2224, 0xC2224, 0xFF, 24},
    {2226, 0xC2224, 0xF, 8},
    {2228, 0xC2224, 0x1F, 0},
    {2230, 0xC2228, 0xFF, kSplitField},
    {2234, 0xC222C, 0xFF, 24},
};
static_assert(std::size(kDirectRows) == 38);

// Read through the index register; `reg` is the selector.
constexpr RegisterRow kIndirectRows[] = {
    {2108, 0x3041, 0x3F, 0},  {2109, 0x209041, 0x3F, 0}, {2110, 0x4041, 0x3F, 0}, {2111, 0x102041, 0x3F, 0},
    {2112, 0x10041, 0x7F, 0}, {2113, 0x18041, 0x7F, 0},  {2114, 0x1B04D, 0xF, 0},
};

// Offsets from each channel's base on the management network.
constexpr RegisterRow kNetworkRows[] = {
    {2038, 0x204, 0x3F, 0},  {2042, 0x208, 0x3F, 16}, {2044, 0x204, 0x7F, 8},   {2183, 0x204, 0x3F, 16},
    {2185, 0x204, 0x3F, 24}, {2153, 0x20C, 0x1F, 8},  {2147, 0x20C, 0x1F, 0},   {2236, 0x208, 0xFF, 0},
    {2238, 0x20C, 0x1F, 0},  {2240, 0x20C, 0x1F, 8},  {2242, 0x210, 0x7F, 0},   {2244, 0x214, 0x1F, 8},
    {2246, 0x214, 0x7F, 16}, {2248, 0x218, 0x7F, 0},  {2250, 0x21C, 0xFFF, 20}, {2252, 0x220, 0xF, 24},
    {2254, 0x224, 0xF, 24},  {2256, 0x260, 0x7FF, 0}, {2258, 0x260, 0x7FF, 11}, {2260, 0x260, 0x3FF, 22},
    {2262, 0x214, 0x3F, 0},  {2264, 0x20C, 0x1F, 24}, {2266, 0x228, 0x1F, 8},   {2268, 0x228, 0xF, 0},
    {2270, 0x224, 0xF, 16},  {2272, 0x224, 0xF, 8},   {2274, 0x224, 0xF, 0},    {2276, 0x220, 0xF, 16},
    {2278, 0x220, 0xF, 8},   {2280, 0x220, 0xF, 0},   {2282, 0x254, 0x1F, 24},
};
static_assert(std::size(kNetworkRows) == 31);

struct VoltageRow {
    uint16_t key;
    EFI_GUID source;
};
constexpr VoltageRow kVoltageRows[] = {
    {1862, kCoreVoltageSourceGuid},        {1888, kSocVoltageSourceGuid},       {1969, kDramVoltageSourceGuid},
    {1972, kChipsetCoreVoltageSourceGuid}, {1975, kChipsetIoVoltageSourceGuid}, {1978, kPllVoltageSourceGuid},
    {1982, kTerminationVoltageSourceGuid}, {1990, kWordLineVoltageSourceGuid},  {1992, kStandbyVoltageSourceGuid},
};

struct CodedValue {
    uint32_t value;
    const char16_t* text;
};
constexpr CodedValue kRefreshCodes[] = {
    {0, u"    0"}, {1, u"  120"}, {3, u"   60"}, {7, u"   40"}, {15, u"   30"}, {31, u"   24"}, {63, u"   20"},
};
constexpr CodedValue kDriveStrengthCodes[] = {
    {0, u"    0"},   {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},
    {13, u"   96"},  {15, u"   80"},  {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},
    {52, u"   48"},  {53, u" 43.6"},  {112, u"   40"}, {113, u" 36.9"}, {116, u" 34.3"},
    {117, u"   32"}, {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"},
};
constexpr char16_t kUnknownCode[] = u"xxxxx";
constexpr char16_t kNoAnswer[] = u"  N/A";

enum class Channel : uint8_t { A = 0, B = 1 };
constexpr size_t kChannels = 2;

struct Platform {
    uint8_t code = 0;
    std::array<bool, kChannels> present{};
};

Platform& State() {
    static Platform platform;
    return platform;
}

bool UsesNetwork(uint8_t code) {
    return code >= 2 && code <= 5;
}

// Codes 2 and 5 wire the channels the other way round.
uint32_t NetworkBase(uint8_t code, Channel channel) {
    const bool swapped = code == 2 || code == 5;
    return kNetworkChannelBases[static_cast<size_t>(channel) ^ (swapped ? 1 : 0)];
}

uint32_t ReadNetwork(uint32_t address) {
    WriteMmio<uint32_t>(kNetworkIndex, address);
    return ReadMmio<uint32_t>(kNetworkData);
}

void SelectController(Channel channel) {
    const uint32_t select = ReadMmio<uint32_t>(kControllerSelect) & ~0x7u;
    WriteMmio<uint32_t>(kControllerSelect, channel == Channel::A ? select : select | 1);
}

void RefreshChannels() {
    Platform& platform = State();
    const std::optional<PlatformType> type = ReadPlatformTypeCode();
    platform.code = type ? type->code : 0;
    for (size_t c = 0; c < kChannels; ++c) {
        const auto channel = Channel(c);
        if (platform.code == kDirectPlatform) {
            SelectController(channel);
            platform.present[c] =
                ReadMmio<uint32_t>(kChannelPresence[0]) != 0 || ReadMmio<uint32_t>(kChannelPresence[1]) != 0;
        } else if (UsesNetwork(platform.code)) {
            const uint32_t presence = ReadNetwork(NetworkBase(platform.code, channel) + kNetworkPresenceOffset);
            platform.present[c] = (presence & kNetworkPresenceMask) != 0;
        } else {
            platform.present[c] = false;
        }
    }
}

template <size_t N>
const RegisterRow* FindRow(const RegisterRow (&rows)[N], uint16_t key) {
    const auto* row =
        std::find_if(std::begin(rows), std::end(rows), [&](const RegisterRow& r) { return r.key == key; });
    return row == std::end(rows) ? nullptr : row;
}

const VoltageRow* FindVoltage(uint16_t key) {
    const auto* row = std::find_if(std::begin(kVoltageRows), std::end(kVoltageRows),
                                   [&](const VoltageRow& r) { return r.key == key; });
    return row == std::end(kVoltageRows) ? nullptr : row;
}

std::u16string RightAligned(uint64_t value, size_t width) {
    std::u16string text = UnsignedText(value);
    if (text.size() < width) text.insert(0, width - text.size(), u' ');
    return text;
}

uint32_t ReadDramTiming(const RegisterRow& row, Channel channel) {
    SelectController(channel);
    const uint32_t word = ReadMmio<uint32_t>(kConfigurationBase + row.reg);
    if (row.shift == kSplitField) {
        // The wide field has eleven bits for each channel, the narrow one a byte.
        const uint32_t shift = channel == Channel::A ? 0 : (row.key == kWideSplitKey ? 16 : 8);
        return (word >> shift) & row.mask;
    }
    const uint32_t value = (word >> row.shift) & row.mask;
    return row.key == kOneBasedKey ? value + 1 : value;
}

std::optional<uint32_t> ReadIndirectDramTiming(const RegisterRow& row, Channel channel) {
    SelectController(channel);
    WriteMmio<uint32_t>(kIndirectIndex, row.reg);
    for (size_t poll = 0; poll < kIndirectPolls; ++poll) {
        if (ReadMmio<uint32_t>(kIndirectIndex) & kIndirectReady) return ReadMmio<uint32_t>(kIndirectData) & row.mask;
    }
    return std::nullopt;
}

std::u16string CodedText(uint16_t key, uint32_t value) {
    std::span<const CodedValue> codes;
    if (key >= 2108 && key <= 2111) codes = kRefreshCodes;
    if (key >= 2112 && key <= 2114) codes = kDriveStrengthCodes;
    if (codes.empty()) return kUnknownCode;
    const auto found = std::find_if(codes.begin(), codes.end(), [&](const CodedValue& c) { return c.value == value; });
    return found == codes.end() ? codes.front().text : found->text;
}

std::u16string DirectText(uint16_t key, Channel channel) {
    const bool present = State().present[static_cast<size_t>(channel)];
    if (const RegisterRow* row = FindRow(kDirectRows, key)) {
        return present ? RightAligned(ReadDramTiming(*row, channel), 5) : u"";
    }
    const RegisterRow* row = FindRow(kIndirectRows, key);
    if (!row || !present) return u"";
    const std::optional<uint32_t> value = ReadIndirectDramTiming(*row, channel);
    return value ? CodedText(key, *value) : kNoAnswer;
}

std::u16string NetworkText(uint16_t key, Channel channel) {
    const Platform& platform = State();
    if (!platform.present[static_cast<size_t>(channel)]) return u"";
    uint32_t value = 0;
    for (const RegisterRow& row : kNetworkRows) {
        if (row.key != key) continue;
        value = (ReadNetwork(NetworkBase(platform.code, channel) + row.reg) >> row.shift) & row.mask;
    }
    return RightAligned(value, 5);
}

std::u16string VoltageText(uint16_t key) {
    uint64_t millivolts = 0;
    if (const VoltageRow* row = FindVoltage(key)) {
        auto* source = LocateProtocol<VoltageSourceProtocol>(row->source);
        if (!source || !source->Read || EFI_ERROR(source->Read(&millivolts))) millivolts = 0;
    }
    return UnsignedText(millivolts / 1000) + u"." + UnsignedText(millivolts % 1000, 10, 3) + u"V";
}

}  // namespace

std::optional<DramTimingKind> IsDramTimingItem(uint16_t key) {
    RefreshChannels();
    const uint8_t code = State().code;
    if (code == kDirectPlatform && (FindRow(kDirectRows, key) || FindRow(kIndirectRows, key))) {
        return DramTimingKind::Channels;
    }
    if (UsesNetwork(code) && FindRow(kNetworkRows, key)) return DramTimingKind::Channels;
    if (FindVoltage(key)) return DramTimingKind::Voltage;
    return std::nullopt;
}

std::u16string FormatDramTimingItem(uint16_t key, uint8_t column) {
    switch (column) {
    case kDramChannelAColumn:
    case kDramChannelBColumn: {
        const auto channel = Channel(column);
        if (State().code == kDirectPlatform) return DirectText(key, channel);
        if (UsesNetwork(State().code)) return NetworkText(key, channel);
        return u"";
    }
    case kDramVoltageColumn: return VoltageText(key);
    case kDramZeroColumn: return u"  0";
    default: return u"";
    }
}

}  // namespace foyer
