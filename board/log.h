// The board's log: QEMU's debug console, which tools/vm keeps as debug.log.
#pragma once

#include <string>

#include "base/bytes.h"

namespace foyer::board {

inline constexpr uint16_t kLogPort = 0xE9;

// Writes one line.
[[gnu::format(printf, 1, 2)]] void Log(const char* format, ...);

// Two lower-case digits a byte.
std::string HexText(Bytes bytes);

}  // namespace foyer::board
