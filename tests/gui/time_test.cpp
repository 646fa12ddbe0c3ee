/*
 * Moves the test clock by set amounts and checks which timers and animations respond. Timers run
 * through CGuiState or RunFor, while TickAfter gives the animation manager a single tick after a
 * jump of any length. Probe records what an animation reports. The expected numbers follow from a
 * timer unit of 100 milliseconds and from progress that counts only after the delay.
 */
#include <gmock/gmock.h>

#include "gui/gui_state.h"
#include "gui/time/animation_manager.h"
#include "gui/time/timer_service.h"
#include "tests/gui/recorder.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;

struct Probe final : AnimationRecord {
    void AnimationProgress(double value) override { progress = value; }
    void AnimationKeyTime(size_t index) override { keys.push_back(index); }
    void AnimationEnded() override {
        ++ends;
        // Runs a copy, because the action may destroy this Probe and with it onEnd.
        if (const auto action = onEnd) action();
    }

    double progress = -1;
    int ends = 0;
    std::vector<size_t> keys;
    std::function<void()> onEnd;
};

class TimeTest : public GuiTest {
protected:
    static void TickAfter(Duration duration) {
        AdvanceClock(duration);
        CAnimationManager::GetInstance().Tick();
    }
};

TEST_F(TimeTest, ALateTimerCatchesUpAndKeepsItsPhase) {
    int ticks = 0;
    CallbackTimer timer;
    timer.Start(1, [&ticks] { ++ticks; });
    AdvanceClock(350ms);
    CGuiState::GetInstance().RunTimers();
    // The timer was due at 100, 200 and 300. Its next tick comes at 400, not 100 after the late
    // run at 350.
    EXPECT_EQ(ticks, 3);
    AdvanceClock(50ms);
    CGuiState::GetInstance().RunTimers();
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimeTest, ATimerMayDestroyItself) {
    int calls = 0;
    auto timer = std::make_unique<CallbackTimer>();
    timer->Start(3, [&] {
        timer.reset();
        // Runs after the timer is gone, so the timer must keep the function and its captures alive
        // until the call returns.
        ++calls;
    });
    RunFor(250ms);
    EXPECT_EQ(calls, 0);
    RunFor(1s);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeTest, ThePageTimerComesBeforeTheOtherTimersOfItsTick) {
    EventLog log;
    CallbackTimer timer;
    timer.Start(10, [&log] { log.push_back("timer"); });
    CTimerService::GetInstance().SetPageTimerView(Root()->Add<Recorder>("page", log)->GetView());
    RunFor(1s);
    EXPECT_THAT(log, ElementsAre("page.Timer", "timer"));
}

TEST_F(TimeTest, AnAnimationWaitsPausesAndReportsKeyTimesWhenDue) {
    Probe probe;
    probe.delayMs = 100;
    probe.durationMs = 400;
    probe.keyTimesMs = {150, std::nullopt, 450};
    probe.Start();
    TickAfter(50ms);
    EXPECT_EQ(probe.progress, -1);
    EXPECT_THAT(probe.keys, ElementsAre());
    TickAfter(150ms);
    // This is (200 - 100) / 400. The key time of 150 is due because it counts from the start,
    // delay included.
    EXPECT_EQ(probe.progress, 0.25);
    EXPECT_THAT(probe.keys, ElementsAre(0));

    probe.Stop();
    TickAfter(500ms);
    probe.Resume();
    TickAfter(100ms);
    // The 500 spent stopped do not count: 200 + 100 gives (300 - 100) / 400.
    EXPECT_EQ(probe.progress, 0.5);

    RunFor(1s);
    EXPECT_EQ(probe.progress, 1);
    EXPECT_EQ(probe.ends, 1);
    // An entry without a time is not reported but keeps its index, so the third one is 2.
    EXPECT_THAT(probe.keys, ElementsAre(0, 2));
    EXPECT_FALSE(CGuiState::GetInstance().IsFrameRequested(FrameKind::AnimationTick));
}

TEST_F(TimeTest, AtItsEndAnAnimationMayTurnRestartOrDie) {
    Probe pingPong, restarting;
    auto dying = std::make_unique<Probe>();
    pingPong.pingPong = dying->repeat = true;
    restarting.onEnd = [&] { restarting.Start(); };
    dying->onEnd = [&] { dying.reset(); };
    for (Probe* probe : {dying.get(), &pingPong, &restarting}) {
        probe->durationMs = 400;
        probe->Start();
    }
    TickAfter(400ms);
    TickAfter(100ms);
    // Both are 100 / 400 into a new run, but this one now goes backwards from 1.
    EXPECT_EQ(pingPong.progress, 0.75);
    EXPECT_EQ(restarting.progress, 0.25);
    EXPECT_EQ(dying, nullptr);
}

}  // namespace
}  // namespace foyer::test
