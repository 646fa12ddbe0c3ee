#include "base/event.h"

namespace foyer {
namespace {

using TimerTicks = std::chrono::duration<uint64_t, std::ratio<1, 10'000'000>>;

EFI_STATUS SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, Event::Duration time) {
    return event != nullptr ? BootServices().SetTimer(event, type, TimerTicks(time).count()) : EFI_INVALID_PARAMETER;
}

// Moves to any level, and returns the one that was left.
EFI_TPL SwitchTpl(EFI_TPL level) {
    const EFI_TPL previous = BootServices().RaiseTPL(TPL_HIGH_LEVEL);
    BootServices().RestoreTPL(level);
    return previous;
}

}  // namespace

struct Event::State {
    EFI_EVENT event = nullptr;
    Notify notify;

    ~State() {
        if (event != nullptr) BootServices().CloseEvent(event);
    }

    static void EFIAPI Run(EFI_EVENT, void* context) {
        const Notify notify = static_cast<State*>(context)->notify;  // a copy, which outlives a Close() from inside
        notify();
    }
};

Event::Event() = default;
Event::Event(Event&&) noexcept = default;
Event& Event::operator=(Event&&) noexcept = default;
Event::~Event() = default;

Result<Event> Event::Create(uint32_t type, EFI_TPL tpl, Notify notify, const EFI_GUID* group) {
    Event event;
    event.state_ = std::make_unique<State>();
    State& state = *event.state_;
    state.notify = std::move(notify);
    RETURN_IF_ERROR(
        BootServices().CreateEventEx(type, tpl, state.notify ? State::Run : nullptr, &state, group, &state.event));
    return event;
}

Result<Event> Event::Timer() {
    return Create(EVT_TIMER, TPL_CALLBACK, nullptr, nullptr);
}

Result<Event> Event::Timer(Notify notify, EFI_TPL tpl) {
    return Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, tpl, std::move(notify), nullptr);
}

Result<Event> Event::OnSignal(Notify notify, EFI_TPL tpl) {
    return Create(EVT_NOTIFY_SIGNAL, tpl, std::move(notify), nullptr);
}

Result<Event> Event::OnGroup(const EFI_GUID& group, Notify notify, EFI_TPL tpl) {
    return Create(EVT_NOTIFY_SIGNAL, tpl, std::move(notify), &group);
}

Result<Event> Event::OnProtocol(const EFI_GUID& protocol, Notify notify, EFI_TPL tpl) {
    auto event = OnSignal(std::move(notify), tpl);
    void* registration = nullptr;
    if (event) RETURN_IF_ERROR(BootServices().RegisterProtocolNotify(&protocol, event->Get(), &registration));
    return event;
}

EFI_EVENT Event::Get() const {
    return state_ ? state_->event : nullptr;
}

EFI_STATUS Event::StartOnce(Duration delay) const {
    return SetTimer(Get(), TimerRelative, delay);
}

EFI_STATUS Event::StartPeriodic(Duration period) const {
    return SetTimer(Get(), TimerPeriodic, period);
}

EFI_STATUS Event::Cancel() const {
    return SetTimer(Get(), TimerCancel, {});
}

EFI_STATUS Event::Signal() const {
    return state_ ? BootServices().SignalEvent(Get()) : EFI_INVALID_PARAMETER;
}

bool Event::Check() const {
    return state_ && BootServices().CheckEvent(Get()) == EFI_SUCCESS;
}

void Event::Close() {
    state_.reset();
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
    const auto member = Event::OnGroup(group, [] {});
    return member ? member->Signal() : member.Status();
}

void Stall(Event::Duration duration) {
    BootServices().Stall(static_cast<size_t>(duration.count()));
}

EFI_TPL CurrentTpl() {
    const EFI_TPL level = BootServices().RaiseTPL(TPL_HIGH_LEVEL);
    BootServices().RestoreTPL(level);
    return level;
}

TplGuard::TplGuard(EFI_TPL level) : previous_(SwitchTpl(level)) {}

TplGuard::~TplGuard() {
    SwitchTpl(previous_);
}

}  // namespace foyer
