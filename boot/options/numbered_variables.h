// The global variables whose names are a word and four hexadecimal digits: Boot####, Driver#### and Key####.
#pragma once

#include <string_view>
#include <vector>

#include "base/buffer.h"

namespace foyer {

struct NumberedVariable {
    uint16_t number;
    Buffer data;
};

// In the firmware's order. Case does not matter, as the platform's collation compares it, but of two spellings of a
// number only the standard one is taken. Nothing without a collation protocol.
std::vector<NumberedVariable> ReadNumberedVariables(std::u16string_view prefix);

}  // namespace foyer
