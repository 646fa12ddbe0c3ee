#include "gui/gui_state.h"

#include <algorithm>

#include "base/protocol.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/refresh_groups.h"
#include "engine/hooks.h"
#include "gui/input/pointer_adapter.h"
#include "gui/input/pointer_dispatcher.h"
#include "gui/ports.h"
#include "gui/render/render_manager.h"
#include "gui/time/clock.h"
#include "uefi/console.h"

namespace foyer {
namespace {

constexpr uint32_t BitOf(FrameKind kind) {
    return 1u << static_cast<uint32_t>(kind);
}

// A record that only reports a change of the shift or lock keys counts as no key.
std::optional<KeyCodeRecord> ReadKey(KeyCodeProtocol& input) {
    KeyCodeRecord key{};
    if (EFI_ERROR(input.ReadKey(&input, &key))) return std::nullopt;
    const bool stateOnly = (key.toggleState & EFI_KEY_STATE_EXPOSED) != 0 && key.scanCode == 0 && key.character == 0;
    return stateOnly ? std::nullopt : std::optional(key);
}

std::optional<KeyCodeRecord> ReadKey(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& input) {
    EFI_KEY_DATA data{};
    if (EFI_ERROR(input.ReadKeyStrokeEx(&input, &data))) return std::nullopt;
    KeyCodeRecord key{};
    key.scanCode = data.Key.ScanCode;
    key.character = data.Key.UnicodeChar;
    key.shiftState = data.KeyState.KeyShiftState;
    key.toggleState = data.KeyState.KeyToggleState;
    return key;
}

}  // namespace

CGuiState& CGuiState::GetInstance() {
    static auto* const state = new CGuiState;
    return *state;
}

CGuiState::CGuiState() {
    AddPointerListener(&CPointerDispatcher::GetInstance());
}

void CGuiState::OpenKeyboard() {
    const EFI_HANDLE console = SystemTable().ConsoleInHandle;
    keyCode_ = HandleProtocol<KeyCodeProtocol>(console);
    textInput_ = keyCode_ ? nullptr : HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console);
}

void CGuiState::RunMainLoop() {
    mainLoopQuit_ = false;
    while (!mainLoopQuit_) RunMainPass();
}

void CGuiState::RunModalLoop() {
    modalLoopQuit_ = false;
    while (!modalLoopQuit_) ModalOnePass();
}

void CGuiState::RunMainPass() {
    RepaintAndPoll();
    ShowRequestedPage();
    DrainFormNotifyQueue();
    RefreshSignalledQuestions();
    CUpdateQueue::GetInstance().Flush();
    if (pointerAdapter_) pointerAdapter_->EndOfPass();
}

void CGuiState::ModalOnePass() {
    RepaintAndPoll();
    CUpdateQueue::GetInstance().Flush();
}

void CGuiState::RepaintOnly() {
    // A loop may be entered with work still deferred, and must not show the views before it is done.
    CUpdateQueue::GetInstance().Flush();
    for (const FrameKind kind : {FrameKind::FullRepaint, FrameKind::PartialRepaint, FrameKind::AnimationTick}) {
        if (!IsFrameRequested(kind)) continue;
        requestedFrames_ &= ~BitOf(kind);
        NotifyFrameListeners(kind);
    }
}

void CGuiState::RepaintAndPoll() {
    RepaintOnly();
    PollKey();
    PollPointer();
    RunTimers();
}

void CGuiState::RequestFrame(FrameKind kind) {
    requestedFrames_ |= BitOf(kind);
}

bool CGuiState::IsFrameRequested(FrameKind kind) const {
    return (requestedFrames_ & BitOf(kind)) != 0;
}

void CGuiState::AddFrameListener(FrameListener* listener, FrameKind kind) {
    frameListeners_.push_back({listener, kind});
}

void CGuiState::NotifyFrameListeners(FrameKind kind) {
    // By index, here and for the timers: a callback may add to the list.
    for (size_t i = 0; i < frameListeners_.size(); ++i) {
        if (frameListeners_[i].kind == kind) frameListeners_[i].listener->OnFrame(kind);
    }
}

void CGuiState::AddTimer(uint32_t intervalMs, std::function<void()> tick) {
    timers_.push_back({std::max(intervalMs, 1u), GetMillisecondTick(), std::move(tick)});
}

void CGuiState::RunTimers() {
    const uint64_t now = GetMillisecondTick();
    for (size_t i = 0; i < timers_.size(); ++i) {
        // Each run is booked before it is made, so that a modal loop inside it does not make it again.
        while (timers_[i].lastRun + timers_[i].intervalMs <= now) {
            timers_[i].lastRun += timers_[i].intervalMs;
            const std::function<void()> tick = timers_[i].tick;
            tick();
        }
    }
}

bool CGuiState::PollKey() {
    std::optional<KeyCodeRecord> key;
    if (keyCode_) {
        key = ReadKey(*keyCode_);
        // Dropping the rest keeps a held key from piling up work.
        while (key && ReadKey(*keyCode_)) continue;
    } else if (textInput_) {
        key = ReadKey(*textInput_);
    }
    if (key) DispatchKey(*key);
    return key.has_value();
}

void CGuiState::DispatchKey(const KeyCodeRecord& key) {
    lastKey_ = key;
    focusGroup_.OnKeyAction(MapKeyToAction(lastKey_));
}

void CGuiState::SetPointerAdapter(std::unique_ptr<GuiPointerAdapter> adapter) {
    pointerAdapter_ = std::move(adapter);
    leftDown_ = rightDown_ = false;
}

bool CGuiState::PollPointer() {
    const std::optional<PointerRecord> report = pointerAdapter_ ? pointerAdapter_->PollPointer() : std::nullopt;
    if (report) DispatchPointer(*report);
    return report.has_value();
}

void CGuiState::DispatchPointer(const PointerRecord& report) {
    if (report.wheelUp || report.wheelDown) {
        KeyCodeRecord arrow = lastKey_;
        arrow.scanCode = report.wheelUp ? SCAN_UP : SCAN_DOWN;
        arrow.character = 0;
        return DispatchKey(arrow);
    }
    // All of this is stored before any listener runs, since one may start a modal loop that reads further reports.
    pointer_ = {report.x, report.y};
    if (CView* cursor = CRenderManager::GetInstance().GetCursorView()) cursor->SetPosition(pointer_.x, pointer_.y);
    const bool left = report.left != 0;
    const bool right = !left && report.right != 0;
    const bool third = !left && !right && report.third != 0;
    const bool wasLeft = std::exchange(leftDown_, left);
    const bool wasRight = std::exchange(rightDown_, right);

    if (left) Broadcast(wasLeft ? &PointerListener::PointerMove : &PointerListener::LeftDown);
    if (right) Broadcast(wasRight ? &PointerListener::PointerMove : &PointerListener::RightDown);
    if (third) Broadcast(&PointerListener::ThirdButton);
    // Also after the third button: a left press that ends unheard would leave its view captured and its drag running.
    if (wasLeft && !left) Broadcast(&PointerListener::LeftUp);
    if (wasRight && !right) Broadcast(&PointerListener::RightUp);
    if (!left && !right && !third) Broadcast(&PointerListener::PointerMove);
}

void CGuiState::Broadcast(void (PointerListener::*event)(gfx::Point)) {
    for (PointerListener* listener : pointerListeners_) {
        if (listener) (listener->*event)(pointer_);
    }
}

bool CGuiState::AddPointerListener(PointerListener* listener) {
    RemovePointerListener(listener);
    const auto place = std::ranges::find(pointerListeners_, nullptr);
    if (place == pointerListeners_.end()) return false;
    *place = listener;
    return true;
}

void CGuiState::RemovePointerListener(PointerListener* listener) {
    std::ranges::replace(pointerListeners_, listener, nullptr);
}

void CGuiState::ForgetHover() {
    for (PointerListener* listener : pointerListeners_) {
        if (listener) listener->ForgetHover();
    }
}

void CGuiState::CancelPointerPress() {
    CPointerDispatcher& dispatcher = CPointerDispatcher::GetInstance();
    dispatcher.ForgetPress();
    dispatcher.LeftUp({});
    for (PointerListener*& listener : pointerListeners_) {
        if (listener && listener != &dispatcher) std::exchange(listener, nullptr)->LeftUp({});
    }
}

}  // namespace foyer
