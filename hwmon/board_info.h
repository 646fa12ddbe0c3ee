// The board's readings, as the main pages show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace foyer {

enum class BoardInfoItem : uint32_t {
    CpuFrequency = 2,
    ReferenceClock = 3,
    CpuRatio = 4,
    CoreVoltage = 5,
    CpuTemperature = 6,
    MemoryFrequency = 9,
    MemoryVoltage = 10,
    MemoryCapacity = 12,
    Rail3V3 = 13,
    Rail5V = 14,
    Rail12V = 15,
};

// At setup's entry, once the variable cache is loaded.
void InitBoardInfoData();

std::optional<std::u16string> FormatBoardInfoItem(BoardInfoItem item);

}  // namespace foyer
