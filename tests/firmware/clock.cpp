#include "tests/firmware/clock.h"

#include <algorithm>

#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

namespace chrono = std::chrono;

constexpr Duration kHangTime = 2min;
// So many reads of the counter at one instant can only be a loop that waits for it to move.
constexpr size_t kSpinningReads = 1000;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

struct Clock {
    Duration uptime{};
    Duration waited{};
    size_t timeStampReads = 0;
    chrono::sys_seconds dateWhenSet = chrono::sys_days(2030y / chrono::June / 15) + 12h;
    Duration uptimeWhenSet{};
};
Clock state;

void RunClock(Duration duration) {
    const Duration end = state.uptime + duration;
    // A notify function may stall, and so move the clock past the end.
    for (auto next = NextTimerDeadline(); next && *next <= end; next = NextTimerDeadline()) {
        state.uptime = std::max(state.uptime, *next);
        FireDueTimers();
    }
    state.uptime = std::max(state.uptime, end);
    state.timeStampReads = 0;
}

EFI_STATUS EFIAPI Stall(size_t microseconds) {
    Idle(chrono::microseconds(microseconds));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities) {
    if (!time) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::GetTime));
    *time = RealTimeClock();
    if (capabilities) *capabilities = {.Resolution = 1, .Accuracy = 0, .SetsToZero = false};
    return EFI_SUCCESS;
}

bool IsValid(const EFI_TIME& time) {
    return time.Year >= kFirstYear && time.Year <= kLastYear &&
           (chrono::year(time.Year) / time.Month / time.Day).ok() && chrono::hours(time.Hour) < 24h &&
           chrono::minutes(time.Minute) < 1h && chrono::seconds(time.Second) < 1min && Duration(time.Nanosecond) < 1s;
}

EFI_STATUS EFIAPI SetTime(const EFI_TIME* time) {
    RETURN_IF_ERROR(InjectedFault(Service::SetTime));
    if (!time || !IsValid(*time)) return EFI_INVALID_PARAMETER;
    SetRealTimeClock(time->Year, time->Month, time->Day, time->Hour, time->Minute, time->Second);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetWakeupTime(bool*, bool*, EFI_TIME*) {
    return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetWakeupTime(bool, const EFI_TIME*) {
    return EFI_UNSUPPORTED;
}

}  // namespace

Duration Uptime() {
    return state.uptime;
}

void AdvanceClock(Duration duration) {
    FeedHangDetector();
    RunClock(duration);
}

void FeedHangDetector() {
    state.waited = {};
}

void Idle(Duration duration) {
    RunClock(duration);
    if (OnGuestThread()) return PauseGuestIfAsked();
    state.waited += duration;
    if (state.waited > kHangTime) Misuse("the code waits for something that never comes; run it as a Guest");
}

uint64_t ReadVirtualTimeStamp() {
    if (++state.timeStampReads > kSpinningReads) {
        Idle();
        state.timeStampReads = kSpinningReads;
    }
    return state.uptime.count();
}

void SetRealTimeClock(int year, int month, int day, int hour, int minute, int second) {
    state.dateWhenSet = chrono::sys_days(chrono::year(year) / month / day) + chrono::hours(hour) +
                        chrono::minutes(minute) + chrono::seconds(second);
    state.uptimeWhenSet = state.uptime;
}

EFI_TIME RealTimeClock() {
    const auto now = state.dateWhenSet + chrono::floor<chrono::seconds>(state.uptime - state.uptimeWhenSet);
    const auto midnight = chrono::floor<chrono::days>(now);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(now - midnight);
    EFI_TIME time{};
    time.Year = static_cast<int>(date.year());
    time.Month = static_cast<unsigned>(date.month());
    time.Day = static_cast<unsigned>(date.day());
    time.Hour = clock.hours().count();
    time.Minute = clock.minutes().count();
    time.Second = clock.seconds().count();
    time.TimeZone = EFI_UNSPECIFIED_TIMEZONE;
    return time;
}

void InstallClockServices(EFI_BOOT_SERVICES& boot, EFI_RUNTIME_SERVICES& runtime) {
    boot.Stall = Stall;
    runtime.GetTime = GetTime;
    runtime.SetTime = SetTime;
    runtime.GetWakeupTime = GetWakeupTime;
    runtime.SetWakeupTime = SetWakeupTime;
}

}  // namespace foyer::test
