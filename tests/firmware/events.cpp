// Events, timers and task priority levels.
#include <algorithm>
#include <map>
#include <string>

#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace foyer::test {
namespace {

constexpr Duration kTimerUnit = 100ns;
constexpr Duration kTimerTick = 10ms;  // what a period of 0 stands for
constexpr uint64_t kLongestDelay = Duration::max() / kTimerUnit / 2;

struct EventRecord {
    uint32_t type;
    EFI_TPL tpl;
    EFI_EVENT_NOTIFY notify;
    void* context;
    std::optional<EFI_GUID> group;
    bool signalled = false;
    std::optional<Duration> deadline{};
    Duration period{};
};

struct Events {
    // An event is a number that is never used again, so a stale one is always recognised.
    std::map<EFI_EVENT, EventRecord> open;
    uintptr_t lastNumber = 0;
    std::vector<EFI_EVENT> pending;  // whose notify functions are still to run, oldest first
    EFI_TPL tpl = TPL_APPLICATION;
};
[[clang::no_destroy]] Events events;

EventRecord* Find(EFI_EVENT event) {
    const auto found = events.open.find(event);
    return found == events.open.end() ? nullptr : &found->second;
}

void QueueNotify(EFI_EVENT event) {
    if (std::ranges::count(events.pending, event) == 0) events.pending.push_back(event);
}

void DispatchNotifies() {
    const EFI_TPL level = events.tpl;
    while (!events.pending.empty()) {
        const auto next =
            std::ranges::max_element(events.pending, {}, [](EFI_EVENT event) { return Find(event)->tpl; });
        EFI_EVENT event = *next;
        EventRecord& record = *Find(event);
        if (record.tpl <= level) break;
        events.pending.erase(next);
        if (record.type & EVT_NOTIFY_SIGNAL) record.signalled = false;
        events.tpl = record.tpl;
        record.notify(event, record.context);
        events.tpl = level;
    }
}

void MarkSignalled(EFI_EVENT event, EventRecord& record) {
    record.signalled = true;
    if (record.type & EVT_NOTIFY_SIGNAL) QueueNotify(event);
}

void MarkWithGroup(EFI_EVENT event, EventRecord& record) {
    if (!record.group) return MarkSignalled(event, record);
    for (auto& [member, other] : events.open) {
        if (other.group == record.group) MarkSignalled(member, other);
    }
}

EFI_TPL EFIAPI RaiseTPL(EFI_TPL level) {
    if (level < events.tpl || level > TPL_HIGH_LEVEL) Misuse("RaiseTPL to a lower or unknown level");
    return std::exchange(events.tpl, level);
}

void EFIAPI RestoreTPL(EFI_TPL level) {
    if (level > events.tpl) Misuse("RestoreTPL to a higher level");
    events.tpl = level;
    DispatchNotifies();
}

EFI_STATUS EFIAPI CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, const void* context,
                                const EFI_GUID* group, EFI_EVENT* event) {
    constexpr uint32_t kNotifyKinds = EVT_NOTIFY_WAIT | EVT_NOTIFY_SIGNAL;
    const uint32_t kind = type & kNotifyKinds;
    if (!event || kind == kNotifyKinds) return EFI_INVALID_PARAMETER;
    if (kind != 0 && (!notify || (tpl != TPL_CALLBACK && tpl != TPL_NOTIFY))) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::CreateEvent));
    if (type == EVT_SIGNAL_EXIT_BOOT_SERVICES) group = &EFI_EVENT_GROUP_EXIT_BOOT_SERVICES;
    *event = reinterpret_cast<EFI_EVENT>(++events.lastNumber);
    events.open[*event] = {type, tpl, notify, const_cast<void*>(context), group ? std::optional(*group) : std::nullopt};
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CreateEvent(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* event) {
    return CreateEventEx(type, tpl, notify, context, nullptr, event);
}

EFI_STATUS EFIAPI CloseEvent(EFI_EVENT event) {
    if (!event) return EFI_INVALID_PARAMETER;
    if (events.open.erase(event) == 0) Misuse("CloseEvent of an event that is not open");
    std::erase(events.pending, event);
    ForgetProtocolNotifications(event);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SignalEvent(EFI_EVENT event) {
    EventRecord* record = Find(event);
    if (!record) return EFI_INVALID_PARAMETER;
    MarkWithGroup(event, *record);
    DispatchNotifies();
    return EFI_SUCCESS;
}

EFI_STATUS TakeSignal(EFI_EVENT event) {
    EventRecord* record = Find(event);
    if (!record || (record->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
    if (!record->signalled && (record->type & EVT_NOTIFY_WAIT)) {
        QueueNotify(event);
        DispatchNotifies();
        record = Find(event);
    }
    return record && std::exchange(record->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI CheckEvent(EFI_EVENT event) {
    const EFI_STATUS status = TakeSignal(event);
    if (status == EFI_NOT_READY) Idle();
    return status;
}

EFI_STATUS EFIAPI WaitForEvent(size_t count, const EFI_EVENT* list, size_t* index) {
    if (count == 0 || !list || !index) return EFI_INVALID_PARAMETER;
    if (events.tpl != TPL_APPLICATION) return EFI_UNSUPPORTED;
    for (;; Idle()) {
        for (*index = 0; *index < count; ++*index) {
            if (const EFI_STATUS status = TakeSignal(list[*index]); status != EFI_NOT_READY) return status;
        }
    }
}

EFI_STATUS EFIAPI SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, uint64_t triggerTime) {
    EventRecord* record = Find(event);
    if (!record || !(record->type & EVT_TIMER) || type > TimerRelative) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::SetTimer));
    Duration delay = kTimerUnit * static_cast<int64_t>(std::min(triggerTime, kLongestDelay));
    if (delay == 0ns) delay = type == TimerPeriodic ? kTimerTick : kTimerUnit;
    record->deadline = type == TimerCancel ? std::nullopt : std::optional(Uptime() + delay);
    record->period = type == TimerPeriodic ? delay : 0ns;
    return EFI_SUCCESS;
}

}  // namespace

std::optional<Duration> NextTimerDeadline() {
    std::optional<Duration> next;
    for (const auto& [event, record] : events.open) {
        if (record.deadline && (!next || *record.deadline < *next)) next = record.deadline;
    }
    return next;
}

void FireDueTimers() {
    for (auto& [event, record] : events.open) {
        if (!record.deadline || *record.deadline > Uptime()) continue;
        record.deadline = record.period == 0ns ? std::nullopt : std::optional(Uptime() + record.period);
        MarkWithGroup(event, record);
    }
    DispatchNotifies();
}

void RequireTplAtMost(EFI_TPL limit, std::string_view service) {
    if (events.tpl > limit) Misuse(std::string(service) + " called at TPL " + std::to_string(events.tpl));
}

size_t OpenEventCount() {
    return events.open.size();
}

void InstallEventServices(EFI_BOOT_SERVICES& boot) {
    boot.RaiseTPL = RaiseTPL;
    boot.RestoreTPL = RestoreTPL;
    boot.CreateEvent = CreateEvent;
    boot.CreateEventEx = CreateEventEx;
    boot.CloseEvent = CloseEvent;
    boot.SignalEvent = SignalEvent;
    boot.CheckEvent = CheckEvent;
    boot.WaitForEvent = WaitForEvent;
    boot.SetTimer = SetTimer;
}

}  // namespace foyer::test
