// The toolkit's time base: the processor's time-stamp counter.
#pragma once

#include <cstdint>

namespace foyer {

// Measured on first use.
uint64_t TscTicksPerSecond();

// A count of the time-stamp counter, or its present value, in milliseconds.
uint64_t GetMillisecondTick(uint64_t ticks);
uint64_t GetMillisecondTick();

}  // namespace foyer
