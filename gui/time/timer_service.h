// Slow periodic work, counted in ticks of 100 ms of the loops' time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/view/weak_view.h"

namespace foyer {

// A member of the object that it calls; destroying it stops it. Its callback may stop, restart or destroy it.
class CallbackTimer {
public:
    CallbackTimer() = default;
    ~CallbackTimer() { Stop(); }
    CallbackTimer(const CallbackTimer&) = delete;
    CallbackTimer& operator=(const CallbackTimer&) = delete;

    // A period of 0 never comes due.
    void Start(uint32_t periodTicks, std::function<void()> callback);
    void Stop();
    bool IsRunning() const { return period_ != 0; }

private:
    friend class CTimerService;

    uint32_t period_ = 0;
    uint32_t countdown_ = 0;
    std::function<void()> callback_;
};

class CTimerService {
public:
    static constexpr uint32_t kTickMs = 100;

    static CTimerService& GetInstance();

    // The view gets OnTimer() once a second. Naming another view keeps the phase.
    void SetPageTimerView(CView* view);
    void Tick();

private:
    friend class CallbackTimer;

    CTimerService();
    // Into the first free place: the table grows only to the most timers that ran at once.
    void AddCallbackTimer(CallbackTimer& timer);
    static void CountDown(CallbackTimer& timer);

    std::vector<CallbackTimer*> timers_;  // null where one has stopped, so that a tick can go on by index
    CallbackTimer pageTimer_;
    WeakView pageView_;
};

}  // namespace foyer
