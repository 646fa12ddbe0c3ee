// The controls that have no value to edit.
#pragma once

#include "textsetup/controls/record_control.h"

namespace foyer {

// A prompt that can have the focus. Enter on it does nothing.
class LabelControl : public RecordControl {
public:
    using RecordControl::RecordControl;

protected:
    // Whether Enter was taken.
    virtual bool Activate() { return true; }
    uint8_t PromptAttribute() const override { return ValueAttribute(); }

private:
    bool HandleInput(const ActionRecord& action) final;
};

class ResetButtonControl : public LabelControl {
public:
    using LabelControl::LabelControl;

private:
    bool Activate() override;
};

class ActionControl : public LabelControl {
public:
    using LabelControl::LabelControl;

private:
    bool Activate() override;
    bool Refresh() override;
};

class SubmenuControl : public LabelControl {
public:
    using LabelControl::LabelControl;

    void Draw() override;

private:
    bool Activate() override;
    uint8_t PromptAttribute() const override;
};

// A subtitle.
class MemoControl : public RecordControl {
public:
    using RecordControl::RecordControl;

    bool SetFocus(bool) override { return false; }

private:
    uint8_t PromptAttribute() const override;
};

// A prompt with a second text in the value column.
class TextControl : public MemoControl {
public:
    using MemoControl::MemoControl;

private:
    std::optional<std::u16string> ValueText() const override;
    uint8_t PromptAttribute() const override { return ValueAttribute(); }
    uint8_t ValueAttribute() const override { return kGreyedForeground | Colours().textBackground; }
};

}  // namespace foyer
