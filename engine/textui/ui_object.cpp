#include "engine/textui/ui_object.h"

#include "engine/textui/colours.h"

namespace foyer {

void UiControl::SetPosition(size_t left, size_t top) {
    area_.left = left;
    area_.top = top;
}

void UiControl::SetDimensions(size_t width, size_t height) {
    area_.width = width;
    area_.height = height;
}

void UiControl::SetAttributes(uint8_t foreground, uint8_t background) {
    if (foreground != 0) foreground_ = foreground;
    if (background != 0) background_ = background;
}

void UiControl::SetAttribute(uint8_t attribute) {
    foreground_ = attribute & kForegroundBits;
    background_ = attribute & kBackgroundBits;
}

void RunModal(UiObject& object, const std::function<bool()>& done) {
    UiActionSource source;
    while (!done()) {
        object.Draw();
        FlushShadowScreen();
        while (!object.HandleAction(source.NextAction())) continue;
    }
}

}  // namespace foyer
