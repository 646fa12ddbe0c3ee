// Numbers, typed in place.
#pragma once

#include "textsetup/controls/record_control.h"

namespace foyer {

// A one-line field. The first character typed replaces the text.
class EditControl : public QuestionControl {
public:
    using QuestionControl::QuestionControl;

    bool IsEditing() const override { return typed_.has_value(); }
    bool SetFocus(bool focused) override;
    void Draw() override;

protected:
    virtual std::u16string StoredText() const = 0;
    virtual size_t MaxLength() const = 0;

    std::optional<std::u16string> ValueText() const override { return typed_ ? *typed_ : StoredText(); }
    uint8_t ValueAttribute() const override;

    void Type(char16_t character);
    void Backspace();
    // Ends the edit, and gives what had been typed.
    std::optional<std::u16string> EndEdit() { return std::exchange(typed_, std::nullopt); }

private:
    std::optional<std::u16string> typed_;
};

class NumericControl : public EditControl {
public:
    using EditControl::EditControl;

    void Draw() override;

private:
    // Wide enough for every signed and every unsigned value, so that one comparison serves both.
    using Number = __int128;

    bool Edit(const ActionRecord& action) override;
    // Once the graphical setup has been entered a number takes no keys; its ticks still refresh it.
    static bool NumericRefreshHandler(const ActionRecord&) { return false; }
    std::u16string StoredText() const override;
    size_t MaxLength() const override;

    bool IsSigned() const;
    unsigned Base() const;
    Number FromStorage(uint64_t bits) const;
    Number Minimum() const;
    Number Maximum() const;
    bool InRange(Number number) const { return number >= Minimum() && number <= Maximum(); }
    Number Current() const;
    std::optional<Number> Parse(std::u16string_view text) const;

    void CommitTyped();
    bool Step(const ActionRecord& action);
};

}  // namespace foyer
