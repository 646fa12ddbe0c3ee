#include "gui/time/timer_service.h"

#include <algorithm>

#include "gui/gui_state.h"

namespace foyer {
namespace {

constexpr uint32_t kPageTimerTicks = 10;

}  // namespace

void CallbackTimer::Start(uint32_t periodTicks, std::function<void()> callback) {
    if (periodTicks == 0) return Stop();
    if (!IsRunning()) CTimerService::GetInstance().AddCallbackTimer(*this);
    period_ = countdown_ = periodTicks;
    callback_ = std::move(callback);
}

void CallbackTimer::Stop() {
    if (!IsRunning()) return;
    std::ranges::replace(CTimerService::GetInstance().timers_, this, nullptr);
    period_ = 0;
}

CTimerService& CTimerService::GetInstance() {
    static auto* const service = new CTimerService;
    return *service;
}

CTimerService::CTimerService() {
    CGuiState::GetInstance().AddTimer(kTickMs, [this] { Tick(); });
}

void CTimerService::AddCallbackTimer(CallbackTimer& timer) {
    const auto place = std::ranges::find(timers_, nullptr);
    (place != timers_.end() ? *place : timers_.emplace_back()) = &timer;
}

void CTimerService::SetPageTimerView(CView* view) {
    pageView_ = view;
    if (pageTimer_.IsRunning()) return;
    pageTimer_.Start(kPageTimerTicks, [this] {
        if (pageView_) pageView_->OnTimer();
    });
}

void CTimerService::Tick() {
    // The page's timer goes before the callback timers, whenever it was started.
    if (pageTimer_.IsRunning()) CountDown(pageTimer_);
    for (size_t i = 0, count = timers_.size(); i < count; ++i) {
        if (timers_[i] && timers_[i] != &pageTimer_) CountDown(*timers_[i]);
    }
}

void CTimerService::CountDown(CallbackTimer& timer) {
    if (--timer.countdown_ != 0) return;
    timer.countdown_ = timer.period_;
    const std::function<void()> callback = timer.callback_;  // a copy: it may destroy its timer
    callback();
}

}  // namespace foyer
