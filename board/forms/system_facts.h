// What the forms say about the machine that the board really runs on.
#pragma once

#include <cstdint>
#include <string>

namespace foyer::board {

std::u16string ProcessorName();

}  // namespace foyer::board
