// Keys, and areas of the screen, that do the same on every page.
#pragma once

#include "engine/textui/ui_object.h"
#include "textsetup/ports.h"

namespace foyer {

class UiHotKey : public UiObject {
public:
    explicit UiHotKey(GuiHotKey binding) : binding_(binding) {}

    bool Matches(const ActionRecord& action) const { return action.Is(binding_.key); }

    bool HandleAction(const ActionRecord& action) override {
        if (Matches(action)) binding_.handler();
        return Matches(action);
    }

private:
    GuiHotKey binding_;
};

class UiHotClick : public UiObject {
public:
    using Handler = std::function<void(const ActionRecord&)>;

    UiHotClick(TextRect area, Handler handler) : area_(area), handler_(std::move(handler)) {}

    bool HandleAction(const ActionRecord& action) override {
        const bool hit = action.Mouse() && Contains(area_, *action.Mouse());
        if (hit) handler_(action);
        return hit;
    }

private:
    TextRect area_;
    Handler handler_;
};

}  // namespace foyer
