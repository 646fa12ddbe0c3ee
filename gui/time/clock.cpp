#include "gui/time/clock.h"

#include <algorithm>

#include "base/event.h"
#include "base/hardware.h"

namespace foyer {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;

uint64_t MeasureTicksPerSecond() {
    const uint64_t start = ReadTimeStampCounter();
    Stall(std::chrono::milliseconds(1));
    return std::max<uint64_t>(ReadTimeStampCounter() - start, 1) * kMillisecondsPerSecond;
}

}  // namespace

uint64_t TscTicksPerSecond() {
    static const uint64_t rate = MeasureTicksPerSecond();
    return rate;
}

uint64_t GetMillisecondTick(uint64_t ticks) {
    return ticks / (TscTicksPerSecond() / kMillisecondsPerSecond);
}

uint64_t GetMillisecondTick() {
    TscTicksPerSecond();  // the first call takes time, which must lie before the reading
    return GetMillisecondTick(ReadTimeStampCounter());
}

}  // namespace foyer
