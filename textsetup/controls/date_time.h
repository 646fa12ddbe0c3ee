// Dates and times: three fields in brackets, of which one at a time takes digits, '+' and '-'.
#pragma once

#include <array>

#include "textsetup/controls/record_control.h"

namespace foyer {

class ClockControl : public QuestionControl {
public:
    using QuestionControl::QuestionControl;

    bool IsEditing() const override { return typed_.has_value(); }
    bool SetFocus(bool focused) override;
    void Draw() override;

protected:
    struct Field {
        unsigned value;
        unsigned minimum, maximum;
        size_t digits = 2;
    };
    using Fields = std::array<Field, 3>;

    virtual Fields Split(const EFI_TIME& time) const = 0;
    virtual void Join(const Fields& fields, EFI_TIME& time) const = 0;
    virtual std::u16string Prefix(const EFI_TIME&) const { return {}; }
    virtual char16_t Separator() const = 0;
    // Mends a value in which stepping one field has made another impossible.
    virtual void Settle(EFI_TIME&, bool /* forward */) const {}
    // Whether the value drawn stands still while a field is edited, as a running clock's must for the digits.
    virtual bool HoldsWhileEditing() const { return false; }
    // The handler that takes the keys once the graphical setup has been entered.
    virtual bool SetupEntryHandler(const ActionRecord& action) = 0;
    // What a key or a mouse action means to that handler: a mouse action means something only as a select on the
    // control's row.
    UiActionCode SetupEntryCode(const ActionRecord& action) const;
    // How the text mode edits the fields; the time keeps it once the graphical setup has been entered.
    bool EditField(UiActionCode code, const ActionRecord& action);

    void TypeDigit(char16_t digit);
    // Tab, Shift-Tab and Enter move to another field, '+' and '-' step this one; whether the code was one of them.
    bool MoveOrStep(UiActionCode code);
    // Whether there was an edit to drop.
    bool DropEdit() { return std::exchange(typed_, std::nullopt).has_value(); }

private:
    bool Edit(const ActionRecord& action) final;
    std::optional<std::u16string> ValueText() const override;
    uint8_t ValueAttribute() const override;

    EFI_TIME Read() const;
    // The value to draw: read again, unless it is held while a field is edited.
    EFI_TIME Shown() const;
    void Write(const EFI_TIME& time);
    std::u16string FieldText(const Fields& fields, size_t index) const;
    void CommitField();
    void StepField(bool forward);
    void MoveField(bool forward);

    size_t field_ = 0;
    std::optional<std::u16string> typed_;
    mutable EFI_TIME shown_{};
};

class DateControl : public ClockControl {
public:
    using ClockControl::ClockControl;

    void Draw() override;

private:
    Fields Split(const EFI_TIME& time) const override;
    void Join(const Fields& fields, EFI_TIME& time) const override;
    std::u16string Prefix(const EFI_TIME& time) const override;
    char16_t Separator() const override { return u'/'; }
    void Settle(EFI_TIME& time, bool forward) const override;
    bool SetupEntryHandler(const ActionRecord& action) override { return DateActionHandler(action); }
    // Typed digits are never written: the date changes only by '+' and '-'.
    bool DateActionHandler(const ActionRecord& action);
};

class TimeControl : public ClockControl {
public:
    using ClockControl::ClockControl;

private:
    Fields Split(const EFI_TIME& time) const override;
    void Join(const Fields& fields, EFI_TIME& time) const override;
    char16_t Separator() const override { return u':'; }
    bool HoldsWhileEditing() const override { return true; }
    bool SetupEntryHandler(const ActionRecord& action) override { return TimeActionHandler(action); }
    bool TimeActionHandler(const ActionRecord& action);
};

}  // namespace foyer
