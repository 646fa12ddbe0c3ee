#include "gui/time/animation_manager.h"

#include <algorithm>

#include "gui/gui_state.h"
#include "gui/time/clock.h"

namespace foyer {

AnimationRecord::~AnimationRecord() {
    if (running_) CAnimationManager::GetInstance().Remove(this);
}

void AnimationRecord::Start() {
    startTime_ = GetMillisecondTick();
    CAnimationManager::GetInstance().Add(this);
    AnimationStarted();
}

void AnimationRecord::Stop() {
    if (!running_) return;
    CAnimationManager::GetInstance().Remove(this);
    pauseTime_ = GetMillisecondTick();
}

void AnimationRecord::Resume() {
    if (!pauseTime_) return;
    startTime_ += GetMillisecondTick() - *pauseTime_;
    CAnimationManager::GetInstance().Add(this);
}

CAnimationManager& CAnimationManager::GetInstance() {
    static auto* const manager = new CAnimationManager;
    return *manager;
}

CAnimationManager::CAnimationManager() {
    CGuiState::GetInstance().AddFrameListener(this, FrameKind::AnimationTick);
}

void CAnimationManager::Add(AnimationRecord* record) {
    if (!std::exchange(record->running_, true)) running_.push_back(record);
    record->pauseTime_.reset();
    record->run_ = ++runs_;
    CGuiState::GetInstance().RequestFrame(FrameKind::AnimationTick);
}

void CAnimationManager::Remove(AnimationRecord* record) {
    record->running_ = false;
    std::ranges::replace(running_, record, nullptr);
}

bool CAnimationManager::IsRunning() const {
    return std::ranges::any_of(running_, [](const AnimationRecord* record) { return record != nullptr; });
}

void CAnimationManager::Tick() {
    // Asked for before the callbacks, so that the others go on while one of them runs a modal loop.
    if (IsRunning()) CGuiState::GetInstance().RequestFrame(FrameKind::AnimationTick);

    const uint64_t now = GetMillisecondTick();
    ++tickDepth_;
    for (size_t slot = 0, count = running_.size(); slot < count; ++slot) {
        if (running_[slot]) Advance(slot, now);
    }
    if (--tickDepth_ == 0) std::erase(running_, nullptr);
}

void CAnimationManager::Advance(size_t slot, uint64_t now) {
    AnimationRecord& record = *running_[slot];
    const uint64_t run = record.run_;
    const uint64_t elapsed = now - std::min(now, record.startTime_);

    for (size_t index = 0; index < AnimationRecord::kKeyTimes; ++index) {
        std::optional<uint32_t>& keyTime = record.keyTimesMs[index];
        if (!keyTime || *keyTime > elapsed) continue;
        keyTime.reset();
        record.AnimationKeyTime(index);
        if (!StillRuns(slot, run)) return;
    }
    if (elapsed < record.delayMs) return;
    const uint64_t moving = elapsed - record.delayMs;
    if (moving >= record.durationMs) return Finish(slot, now);

    const double fraction = static_cast<double>(moving) / record.durationMs;
    record.AnimationProgress(record.reversed ? 1 - fraction : fraction);
}

void CAnimationManager::Finish(size_t slot, uint64_t now) {
    AnimationRecord& record = *running_[slot];
    const uint64_t run = record.run_;
    record.AnimationProgress(1);
    if (!StillRuns(slot, run)) return;

    record.startTime_ = now;
    if (!record.repeat && !record.pingPong) Remove(&record);
    record.AnimationEnded();
    if (!StillRuns(slot, run)) return;

    if (record.pingPong) {
        record.reversed = !record.reversed;
        record.AnimationRestarted();
    } else if (!record.repeat) {
        Remove(&record);  // the callback has ended the repetition
    }
}

}  // namespace foyer
