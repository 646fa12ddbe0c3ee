// The timings and voltages at which the memory really runs, for the rows that set them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace foyer {

enum class DramTimingKind : uint8_t { Channels = 1, Voltage = 255 };

inline constexpr uint8_t kDramChannelAColumn = 0;
inline constexpr uint8_t kDramChannelBColumn = 1;
inline constexpr uint8_t kDramZeroColumn = 4;
inline constexpr uint8_t kDramVoltageColumn = 255;

// A row is known by its prompt's token. Nothing for a row without a read-out.
std::optional<DramTimingKind> IsDramTimingItem(uint16_t key);
std::u16string FormatDramTimingItem(uint16_t key, uint8_t column);

}  // namespace foyer
