// A component that writes what happens to it into a shared log, as "name.Event".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/view/view.h"

namespace foyer::test {

using EventLog = std::vector<std::string>;

class Recorder : public CControl {
public:
    Recorder(CView* parent, std::string name, EventLog& log, const gfx::Rect& place = {0, 0, 10, 10})
        : CControl(parent), name_(std::move(name)), log_(log) {
        GetView()->SetBounds(place.left, place.top, place.Width(), place.Height());
        GetView()->SetPointerTarget(true);
    }

    void PointerDown(const PointerEvent&) override { Note("Down"); }
    void PointerUp(const PointerEvent&) override { Note("Up"); }
    void OutsideRelease(const PointerEvent&) override { Note("Outside"); }
    void Click(const PointerEvent&) override { Note("Click"); }
    void ThirdButton(const PointerEvent&) override { Note("Third"); }
    void DragMove(const PointerEvent&) override { Note("Drag"); }
    void PointerEnter(const PointerEvent&) override { Note("Enter"); }
    void PointerLeave(const PointerEvent&) override { Note("Leave"); }
    void FocusGained() override { Note("Focus"); }
    void FocusLost() override { Note("Blur"); }
    void OnTimer() override { Note("Timer"); }
    bool Command(UiActionCode action) override {
        // Logs the number of the action, so action 4 becomes "a.Key4" in a recorder named "a".
        // takesKeys affects only the answer, not the log.
        Note("Key" + std::to_string(static_cast<unsigned>(action)));
        return takesKeys;
    }

    bool takesKeys = false;
    // Gets the bare event name, such as "Down", without the recorder's name. It may remove the
    // view, and may be left empty.
    std::function<void(const std::string& event)> onEvent;

private:
    // An event that the handler itself sets off is logged ahead of the one being handled, because
    // the entry is written last.
    void Note(const std::string& event) {
        if (onEvent) onEvent(event);
        log_.push_back(name_ + "." + event);  // afterwards: the component must have survived its handler
    }

    std::string name_;
    // Held by reference: the log must outlive the recorder, which may write to it for as long as
    // events arrive.
    EventLog& log_;
};

}  // namespace foyer::test
