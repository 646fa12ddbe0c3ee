// A box that asks for one line of text.
#pragma once

#include "engine/textui/decorations.h"
#include "engine/textui/line_editor.h"
#include "engine/textui/popup.h"

namespace foyer {

class UiPopupEdit : public UiPopup {
public:
    enum class State { Editing, Accepted, Cancelled };

    UiPopupEdit(std::u16string prompt, size_t maxLength);

    void SetText(std::u16string_view text);
    void SetMasking(Masking masking) { editor_.SetMasking(masking); }
    const SecretText& Text() const { return editor_.Text(); }
    State GetState() const { return state_; }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    TextRect Field() const;

    ScreenSnapshot snapshot_;
    TextCursor cursor_;
    LineEditor editor_;
    SecretText given_;  // what Esc puts back
    size_t fieldRows_;
    State state_ = State::Editing;
};

// Nothing when the user pressed Esc.
std::optional<SecretText> RunPopupEdit(std::u16string prompt, std::u16string_view text, size_t maxLength,
                                       Masking masking = Masking::Off);

}  // namespace foyer
