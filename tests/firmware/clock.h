// Virtual time. It moves when a test says so, and when the code under test stalls, waits, or polls and finds nothing.
// Code that waits for two virtual minutes outside a Guest is taken to hang, and ends the test.
#pragma once

#include <chrono>

#include "uefi/types.h"

namespace foyer::test {

using Duration = std::chrono::nanoseconds;
using namespace std::chrono_literals;

Duration Uptime();

// Timers fire on the way, each at its own time.
void AdvanceClock(Duration duration);

// The time-stamp counter counts nanoseconds of uptime.
uint64_t ReadVirtualTimeStamp();

// The real-time clock runs with the uptime, from noon on 15 June 2030.
void SetRealTimeClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
EFI_TIME RealTimeClock();

}  // namespace foyer::test
