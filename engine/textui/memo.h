// Text of several lines, wrapped into a rectangle.
#pragma once

#include <string>

#include "engine/textui/ui_object.h"

namespace foyer {

class UiMemo : public UiControl {
public:
    explicit UiMemo(std::u16string text = {});

    void SetText(std::u16string text);
    const std::u16string& Text() const { return text_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // Lets the help keys, 'k' and 'm', move through text that does not fit.
    void EnableScrolling() { scrolls_ = true; }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;
    size_t GetHeight() const override;

private:
    std::u16string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    bool scrolls_ = false;
    size_t firstLine_ = 0;
};

}  // namespace foyer
