// CGuiState: the toolkit's hub of input and scheduling, and its two loops. There is no event queue: each pass
// repaints, polls the devices and runs what is due.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foyer/key_code.h"
#include "gui/frame_listener.h"
#include "gui/input/focus_group.h"
#include "gui/input/pointer_listener.h"

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL;

namespace foyer {

class GuiPointerAdapter;
struct PointerRecord;

class CGuiState {
public:
    static CGuiState& GetInstance();

    // Each loop clears its quit flag when it starts, and ends after the pass in which the flag is set. The modal
    // flag stays set, so the end of a nested modal loop ends those around it as well.
    void RunMainLoop();
    void RunModalLoop();
    void QuitMainLoop() { mainLoopQuit_ = true; }
    void QuitModalLoop() { modalLoopQuit_ = true; }
    // Lets a modal loop go on after one that was nested in it has ended.
    void ContinueModalLoop() { modalLoopQuit_ = false; }
    bool IsMainLoopQuitting() const { return mainLoopQuit_; }
    bool IsModalLoopQuitting() const { return modalLoopQuit_; }
    // One pass of a loop, leaving the quit flags alone. A modal pass brings the screen up to date in a long operation.
    void RunMainPass();
    void ModalOnePass();
    // Brings the screen up to date and takes no input: for work that must not be interrupted, such as a flash write.
    void RepaintOnly();

    // Any number of requests between two passes cause one notification.
    void RequestFrame(FrameKind kind);
    bool IsFrameRequested(FrameKind kind) const;
    void AddFrameListener(FrameListener* listener, FrameKind kind);
    void NotifyFrameListeners(FrameKind kind);

    // Runs `tick` for the driver's lifetime. A late timer catches up, and keeps its phase.
    void AddTimer(uint32_t intervalMs, std::function<void()> tick);
    void RunTimers();

    // Finds the key input on the console-in handle.
    void OpenKeyboard();
    // Takes one key and drops the rest of the queue. False when there was none.
    bool PollKey();
    void DispatchKey(const KeyCodeRecord& key);
    const KeyCodeRecord& GetLastKey() const { return lastKey_; }
    // Null when the platform has only the standard text input.
    KeyCodeProtocol* GetKeyCodeProtocol() const { return keyCode_; }

    CFocusGroup& GetFocusGroup() { return focusGroup_; }
    void AddToFocusGroups(CView* view, bool focusable) { focusGroup_.AddView(view, focusable); }
    void FocusFirstInGroups() { focusGroup_.FocusFirst(); }
    void ClearFocusGroups() { focusGroup_.Clear(); }
    void SetFocus(CView* view) { focusGroup_.SetFocus(view); }

    GuiPointerAdapter* GetPointerAdapter() const { return pointerAdapter_.get(); }
    void SetPointerAdapter(std::unique_ptr<GuiPointerAdapter> adapter);
    bool PollPointer();
    void DispatchPointer(const PointerRecord& report);
    gfx::Point GetPointerPosition() const { return pointer_; }
    bool IsLeftDown() const { return leftDown_; }
    // Before a dialog opens: its first report of a held button then counts as a fresh press.
    void ForgetLeftDown() { leftDown_ = false; }

    // For gesture trackers, which hear each event after the dispatcher and must remove themselves before they die.
    // False when all places are taken. Adding twice and removing one that is not there are harmless.
    bool AddPointerListener(PointerListener* listener);
    void RemovePointerListener(PointerListener* listener);
    void ForgetHover();
    // Releases the pressed view without a click, and drops the trackers.
    void CancelPointerPress();

private:
    static constexpr size_t kPointerListeners = 5;

    struct Timer {
        uint32_t intervalMs;
        uint64_t lastRun;
        std::function<void()> tick;
    };
    struct FrameSubscription {
        FrameListener* listener;
        FrameKind kind;
    };

    CGuiState();
    void RepaintAndPoll();
    void Broadcast(void (PointerListener::*event)(gfx::Point));

    bool mainLoopQuit_ = false;
    bool modalLoopQuit_ = false;
    uint32_t requestedFrames_ = 0;
    std::vector<FrameSubscription> frameListeners_;
    std::vector<Timer> timers_;

    KeyCodeProtocol* keyCode_ = nullptr;
    EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* textInput_ = nullptr;
    KeyCodeRecord lastKey_{};
    CFocusGroup focusGroup_;

    std::unique_ptr<GuiPointerAdapter> pointerAdapter_;
    std::array<PointerListener*, kPointerListeners> pointerListeners_{};
    gfx::Point pointer_;
    bool leftDown_ = false;
    bool rightDown_ = false;
};

}  // namespace foyer
