// The base classes of the text mode. Objects draw into the shadow screen; whoever runs the loop flushes it.
#pragma once

#include "engine/console/text_drawing.h"
#include "engine/textui/action_source.h"

namespace foyer {

class UiObject {
public:
    UiObject() = default;
    UiObject(const UiObject&) = delete;
    UiObject& operator=(const UiObject&) = delete;
    virtual ~UiObject() = default;

    virtual void Draw() {}
    // Whether the object took the action.
    virtual bool HandleAction(const ActionRecord&) { return false; }
};

// An object with a place on the screen.
class UiControl : public UiObject {
public:
    // Whether the control took the change.
    virtual bool SetFocus(bool) { return false; }
    // The rows that it needs at its present width.
    virtual size_t GetHeight() const { return 1; }

    void SetPosition(size_t left, size_t top);
    void SetDimensions(size_t width, size_t height);
    // A zero keeps the present colour.
    void SetAttributes(uint8_t foreground, uint8_t background);

    const TextRect& Area() const { return area_; }
    uint8_t Attribute() const { return foreground_ | background_; }

protected:
    void SetAttribute(uint8_t attribute);
    uint8_t WithForeground(uint8_t foreground) const { return foreground | background_; }

private:
    TextRect area_{};
    uint8_t foreground_ = 0;
    uint8_t background_ = 0;
};

// Draws the object and gives it the user's actions until it is `done`.
void RunModal(UiObject& object, const std::function<bool()>& done);

inline bool Contains(const TextRect& area, const MouseAction& mouse) {
    return mouse.column - area.left < area.width && mouse.row - area.top < area.height;
}

// a - b, but never below zero.
constexpr size_t Less(size_t a, size_t b) {
    return a > b ? a - b : 0;
}

}  // namespace foyer
