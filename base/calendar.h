// The Gregorian calendar. Months and days count from 1.
#pragma once

namespace foyer {

// 0 for Sunday to 6 for Saturday, by Gauss's formula, in which the year begins with March.
constexpr unsigned DayOfWeek(unsigned year, unsigned month, unsigned day) {
    constexpr unsigned kCycleYears = 400;  // after which the weekdays repeat; keeps year 0 from going below zero
    const bool beforeMarch = month < 3;
    const unsigned y = year + kCycleYears - beforeMarch;
    const unsigned m = beforeMarch ? month + 10 : month - 2;
    return (day + (13 * m - 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
}

// In English, in the order of DayOfWeek().
inline constexpr const char16_t* kWeekdayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                    u"Thursday", u"Friday", u"Saturday"};

constexpr unsigned DaysInMonth(unsigned year, unsigned month) {
    const bool leapYear = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (month == 2) return leapYear ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

static_assert(DayOfWeek(2000, 1, 1) == 6 && DayOfWeek(2000, 2, 29) == 2 && DayOfWeek(2100, 3, 1) == 1);
static_assert(DayOfWeek(2026, 12, 18) == 5);

}  // namespace foyer
