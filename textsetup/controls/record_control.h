// What the controls of a form share: their record, the focus rule, the two columns, refreshing and committing.
#pragma once

#include <string>

#include "engine/forms/records.h"
#include "engine/textui/colours.h"
#include "engine/textui/decorations.h"
#include "engine/textui/ui_object.h"
#include "engine/variables/cache.h"

namespace foyer {

class UiApplication;

class RecordControl : public UiControl {
public:
    RecordControl(UiApplication& application, ControlRecord record);

    const ControlRecord& Record() const { return record_; }
    bool IsShown() const;
    // While it is, the control alone gets the keys and no value is refreshed.
    virtual bool IsEditing() const { return false; }

    bool SetFocus(bool focused) override;
    bool HandleAction(const ActionRecord& action) final;
    size_t GetHeight() const override;
    void Draw() override;

    // For a prompt that is a format with one number: "Boot Option #%d".
    void SetPromptNumber(size_t number) { promptNumber_ = number; }

protected:
    // A key, or a mouse action inside the control, while it has the focus.
    virtual bool HandleInput(const ActionRecord&) { return false; }
    // Its refresh interval has run out.
    virtual bool Refresh() { return true; }
    virtual std::u16string Prompt() const;
    // A control without one gives its whole width to the prompt.
    virtual std::optional<std::u16string> ValueText() const { return std::nullopt; }
    // The value as it stands on a control one row high.
    virtual std::u16string FitValueToRow(std::u16string_view value, size_t columns) const {
        return Ellipsize(value, columns);
    }
    virtual uint8_t PromptAttribute() const;
    virtual uint8_t ValueAttribute() const;
    // Under the prompt, and under the value while the control has no focus.
    virtual uint8_t Background() const { return colours_.background; }

    // Its own copy, which a special control may send elsewhere.
    ControlRecord& EditableRecord() { return record_; }
    UiApplication& Application() const { return application_; }
    const ColourScheme& Colours() const { return colours_; }
    bool IsFocused() const { return focused_; }
    bool IsGreyed() const;
    TextRect PromptArea() const;
    TextRect ValueArea() const;

private:
    UiApplication& application_;
    ControlRecord record_;
    ColourScheme colours_ = CurrentColours();
    std::optional<size_t> promptNumber_;
    bool focused_ = false;
    uint8_t ticksLeft_;
};

// A control whose value the user changes.
class QuestionControl : public RecordControl {
public:
    using RecordControl::RecordControl;

protected:
    virtual bool Edit(const ActionRecord& action) = 0;

    // Writes the value into the cache and tells the owning driver, who may put the old one back: then an error.
    EFI_STATUS Commit(Bytes value);
    void Commit(uint64_t value);
    uint64_t Value(ValueSource source = ValueSource::Current) const;

private:
    bool HandleInput(const ActionRecord& action) final { return !Record().readOnly && Edit(action); }
    bool Refresh() final;
};

void WriteValueCallback(const ControlRecord& control, Bytes value);

void ShowInvalidInputRange();

}  // namespace foyer
