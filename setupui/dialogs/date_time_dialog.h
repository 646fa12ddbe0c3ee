// The dialog that sets the real-time clock.
#pragma once

#include <cstdint>

#include "uefi/types.h"

namespace foyer {

// The clock widgets open it. It shows the running clock until the user starts typing into one of its fields.
void OpenDateTimeDialog();

enum class ClockField { Month, Day, Year, Hour, Minute, Second };

inline constexpr uint16_t kFirstClockYear = 1998;
inline constexpr uint16_t kLastClockYear = 2097;

// The time with one field set as typed: the year is held to the clock's range, the day to the month's length (which
// a new month may lower), and an hour, minute or second beyond its range becomes 0.
EFI_TIME WithClockField(EFI_TIME time, ClockField field, int64_t value);

}  // namespace foyer
