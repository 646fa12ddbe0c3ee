// Advances the running animations once in each pass of a loop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "gui/frame_listener.h"

namespace foyer {

// The timing of one animation; a subclass says what moves. Destroying it takes it out of the manager, and each
// callback may stop, restart or destroy it.
class AnimationRecord {
public:
    static constexpr size_t kKeyTimes = 5;

    AnimationRecord() = default;
    virtual ~AnimationRecord();
    AnimationRecord(const AnimationRecord&) = delete;
    AnimationRecord& operator=(const AnimationRecord&) = delete;

    // From the beginning, also when it is running.
    void Start();
    // Holds it where it is, with no callback; Resume() goes on from there.
    void Stop();
    void Resume();
    bool IsRunning() const { return running_; }

    uint32_t durationMs = 0;
    uint32_t delayMs = 0;  // no progress is reported before it has passed
    bool repeat = false;
    bool reversed = false;  // progress runs from 1 to 0, but the last report of a run is always 1
    bool pingPong = false;  // runs again in the other direction, for ever
    std::array<std::optional<uint32_t>, kKeyTimes> keyTimesMs;  // each is reported once, and then cleared

protected:
    virtual void AnimationStarted() {}
    virtual void AnimationProgress(double /*progress*/) {}
    virtual void AnimationEnded() {}
    virtual void AnimationRestarted() {}
    virtual void AnimationKeyTime(size_t /*index*/) {}

private:
    friend class CAnimationManager;

    uint64_t startTime_ = 0;
    std::optional<uint64_t> pauseTime_;
    uint64_t run_ = 0;  // changes with each start, which tells a restart from the run that was being advanced
    bool running_ = false;
};

class CAnimationManager final : public FrameListener {
public:
    static CAnimationManager& GetInstance();

    void Tick();
    bool IsRunning() const;

private:
    friend class AnimationRecord;

    CAnimationManager();
    void OnFrame(FrameKind) override { Tick(); }
    void Add(AnimationRecord* record);
    void Remove(AnimationRecord* record);
    void Advance(size_t slot, uint64_t now);
    void Finish(size_t slot, uint64_t now);
    bool StillRuns(size_t slot, uint64_t run) const { return running_[slot] && running_[slot]->run_ == run; }

    std::vector<AnimationRecord*> running_;  // null where one has stopped, so that a tick can go on by index
    uint64_t runs_ = 0;
    int tickDepth_ = 0;
};

}  // namespace foyer
