// Owners of the firmware's events and task priority level.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "base/firmware.h"
#include "base/result.h"

namespace foyer {

// An event that is closed with its owner. A default-made one is empty, and its operations fail harmlessly.
class Event {
public:
    using Notify = std::function<void()>;
    using Duration = std::chrono::microseconds;

    // A timer to poll with Check().
    static Result<Event> Timer();
    static Result<Event> Timer(Notify notify, EFI_TPL tpl = TPL_CALLBACK);
    // `notify` runs when the event is signalled; when its group is; when the protocol is installed.
    static Result<Event> OnSignal(Notify notify, EFI_TPL tpl = TPL_CALLBACK);
    static Result<Event> OnGroup(const EFI_GUID& group, Notify notify, EFI_TPL tpl = TPL_CALLBACK);
    static Result<Event> OnProtocol(const EFI_GUID& protocol, Notify notify, EFI_TPL tpl = TPL_CALLBACK);

    Event();
    Event(Event&&) noexcept;
    Event& operator=(Event&&) noexcept;
    ~Event();

    explicit operator bool() const { return state_ != nullptr; }
    EFI_EVENT Get() const;

    EFI_STATUS StartOnce(Duration delay) const;
    EFI_STATUS StartPeriodic(Duration period) const;
    EFI_STATUS Cancel() const;
    EFI_STATUS Signal() const;
    bool Check() const;  // whether it was signalled, which this clears

    // An event may be closed from its own notify function.
    void Close();

private:
    struct State;
    static Result<Event> Create(uint32_t type, EFI_TPL tpl, Notify notify, const EFI_GUID* group);

    std::unique_ptr<State> state_;
};

EFI_STATUS SignalEventGroup(const EFI_GUID& group);

void Stall(Event::Duration duration);

EFI_TPL CurrentTpl();

// Runs a scope at another priority level, higher or lower, and goes back to the caller's.
class [[nodiscard]] TplGuard {
public:
    explicit TplGuard(EFI_TPL level);
    TplGuard(const TplGuard&) = delete;
    TplGuard& operator=(const TplGuard&) = delete;
    ~TplGuard();

private:
    EFI_TPL previous_;
};

}  // namespace foyer
