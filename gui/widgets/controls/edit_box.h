// CEditBox: the one-line entry field for numbers, strings and passwords.
//
// Its options are a NumberRange or LengthLimits. It reports Editing before a change, Activated with the committed
// value, and InputRejected for a number outside the range. A password's characters go to the owner one by one, each
// with its key's UiActionCode as the event.
#pragma once

#include "gui/widgets/controls/text_widget.h"

namespace foyer {

class CEditBox final : public CTextWidget {
public:
    explicit CEditBox(CView* parent);
    ~CEditBox() override;

    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    void UpdateAppearance() override;

    bool Command(UiActionCode action) override;
    void Click(const PointerEvent& event) override;
    void OutsideRelease(const PointerEvent& event) override;
    void FocusLost() override;
    void WidthChanged() override;
    void HeightChanged() override;

private:
    bool IsMasked() const { return GetValueType() == SettingValueType::Password; }
    bool IsString() const { return GetValueType() == SettingValueType::Text; }
    NumberRange Range() const;
    LengthLimits Lengths() const;

    bool Type(UiActionCode action);
    bool TypeMasked(UiActionCode action);
    void Append(char16_t character);
    bool Erase();
    bool Step(UiActionCode action);
    // A commit that the focus loss makes moves no focus: the focus is on its way elsewhere already.
    enum class Leaving : bool { No, ByFocusLoss };
    bool CommitValue(Leaving leaving = Leaving::No);
    void CommitNumber();
    void CommitString();
    void CommitMasked(Leaving leaving);
    void CommitIfEdited(Leaving leaving = Leaving::No);
    void Accept(std::u16string_view text);
    void ShowText();

    std::u16string accepted_;  // what was last set or committed
    std::u16string text_;
    bool hasValue_ = false;
    bool edited_ = false;
    bool autoCommit_ = false;
    bool commitsMasked_ = false;
};

// Not 0 only while an edit box hands a value to its owner: a string committed by the increment or the decrement
// key, or any other value that was typed or stepped.
inline constexpr uint64_t kStepKeyIncrement = 1;
inline constexpr uint64_t kStepKeyDecrement = 2;
inline constexpr uint64_t kValueHandedOver = 4;
uint64_t EditStepKeyFlags();

}  // namespace foyer
