#include "textsetup/controls/numeric.h"

#include "base/text.h"
#include "engine/format.h"
#include "engine/questions/accessors.h"
#include "textsetup/setup_entry_handlers.h"

namespace foyer {

bool EditControl::SetFocus(bool focused) {
    if (!focused) EndEdit();
    return QuestionControl::SetFocus(focused);
}

// The whole field stands in the value's colours, however short its text.
void EditControl::Draw() {
    constexpr size_t kFieldMargin = 2;
    const TextRect value = ValueArea();
    WriteGlyphs(value.left, value.top, u' ', std::min(MaxLength(), Less(value.width, kFieldMargin)), ValueAttribute());
    QuestionControl::Draw();
}

uint8_t EditControl::ValueAttribute() const {
    if (!IsFocused()) return QuestionControl::ValueAttribute();
    return Colours().editBackground | (IsEditing() ? Colours().editForeground : Colours().focusForeground);
}

void EditControl::Type(char16_t character) {
    if (!typed_) typed_.emplace();
    if (typed_->size() < MaxLength()) typed_->push_back(character);
}

void EditControl::Backspace() {
    if (!typed_) typed_ = StoredText();
    if (!typed_->empty()) typed_->pop_back();
}

bool NumericControl::IsSigned() const {
    return GetNumberDisplay(Record().op) == NumberDisplay::SignedDecimal;
}

unsigned NumericControl::Base() const {
    return GetNumberDisplay(Record().op) == NumberDisplay::Hexadecimal ? 16 : 10;
}

size_t NumericControl::MaxLength() const {
    return std::max<size_t>(4, 3 * GetQuestionStorageWidth(Record().op));
}

NumericControl::Number NumericControl::FromStorage(uint64_t bits) const {
    if (!IsSigned()) return bits;
    const size_t unusedBits = 8 * (sizeof bits - GetQuestionStorageWidth(Record().op));
    return static_cast<int64_t>(bits << unusedBits) >> unusedBits;
}

NumericControl::Number NumericControl::Minimum() const {
    return FromStorage(GetQuestionMinimum(Record().op));
}

NumericControl::Number NumericControl::Maximum() const {
    return FromStorage(GetQuestionMaximum(Record().op));
}

// A stored value outside the range is shown as the default.
NumericControl::Number NumericControl::Current() const {
    Number number = FromStorage(Value());
    if (!InRange(number)) number = FromStorage(Value(ValueSource::StandardDefaults));
    return std::max(Minimum(), std::min(number, Maximum()));
}

std::u16string NumericControl::StoredText() const {
    if (IsSigned()) return SignedText(static_cast<int64_t>(Current()));
    const auto value = static_cast<uint64_t>(Current());
    return Base() == 10 ? UnsignedText(value) : Format(u"%lx", value);
}

std::optional<NumericControl::Number> NumericControl::Parse(std::u16string_view text) const {
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+')) text.remove_prefix(1);
    if (text.empty() || (negative && text.find(u'-') != text.npos)) return Minimum();
    const auto magnitude = ParseUnsigned(text, Base());
    if (!magnitude) return std::nullopt;
    return negative ? -Number{*magnitude} : Number{*magnitude};
}

void NumericControl::CommitTyped() {
    const auto number = Parse(EndEdit().value_or(StoredText()));
    if (!number || !InRange(*number)) return ShowInvalidInputRange();
    Commit(static_cast<uint64_t>(*number));
}

bool NumericControl::Step(const ActionRecord& action) {
    const Number step = GetQuestionStep(Record().op);
    if (IsEditing() || step == 0) {
        const bool isSign = IsEditing() && IsSigned();
        if (isSign) Type(action.Key()->character);
        return isSign;
    }
    const Number stepped = action.Code() == UiActionCode::Increase ? Current() + step : Current() - step;
    if (InRange(stepped)) Commit(static_cast<uint64_t>(stepped));
    return true;
}

void NumericControl::Draw() {
    if (!TextDateTimeHandlersInstalled()) EditControl::Draw();
}

bool NumericControl::Edit(const ActionRecord& action) {
    if (TextDateTimeHandlersInstalled()) return NumericRefreshHandler(action);
    switch (action.Code()) {
    case UiActionCode::Select: CommitTyped(); return true;
    case UiActionCode::Backspace: Backspace(); return true;
    case UiActionCode::Increase:
    case UiActionCode::Decrease: return Step(action);
    case UiActionCode::Letter:
    case UiActionCode::Digit:
        if (HexDigitValue(action.Key()->character).value_or(Base()) >= Base()) return false;
        Type(action.Key()->character);
        return true;
    default:
        // Leaving the field, even by Esc, commits it; the frame then moves the focus.
        if (IsEditing() && action.Key()) CommitTyped();
        return false;
    }
}

}  // namespace foyer
