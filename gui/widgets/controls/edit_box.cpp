#include "gui/widgets/controls/edit_box.h"

#include "base/scope_exit.h"
#include "base/secret.h"
#include "base/text.h"
#include "gui/ports.h"
#include "gui/widgets/controls/number_range.h"
#include "gui/widgets/controls/overlay_canvas.h"
#include "uefi/console.h"

namespace foyer {
namespace {

constexpr char16_t kMask = u'*';

uint64_t stepKeyFlags = 0;

// A field may hold a password, so no text of it is left behind in freed memory.
void Replace(std::u16string& field, std::u16string_view text, size_t room) {
    field.resize(field.capacity());
    Wipe(AsMutableBytes(field));
    field.clear();
    field.reserve(room);
    field = text;
}

}  // namespace

uint64_t EditStepKeyFlags() {
    return stepKeyFlags;
}

CEditBox::CEditBox(CView* parent) : CTextWidget(parent) {
    label_->SetVerticalAlignment(Alignment::Start);
    label_->SetMultiLine(false);
    label_->SetWordBreak(false);
    GetView()->SetBackgroundFill(true);
    GetView()->SetBorder(true);
    GetView()->SetShadow(true);
    CWidget::UpdateAppearance();
}

CEditBox::~CEditBox() {
    Replace(accepted_, {}, 0);
    Replace(text_, {}, 0);
}

void CEditBox::ApplyProperties(const PropertyList& list) {
    CTextWidget::ApplyProperties(list);
    if (const auto down = ReadAlignment(list, PropertyId::TextAlign)) label_->SetVerticalAlignment(*down);
    ReadTextX(list);
    list.Read(PropertyId::AutoCommit, autoCommit_);
    list.Read(PropertyId::CommitMasked, commitsMasked_);
    WidthChanged();
    UpdateAppearance();
}

NumberRange CEditBox::Range() const {
    const auto* range = std::get_if<NumberRange>(&GetOptions());
    return range ? *range : NumberRange{};
}

LengthLimits CEditBox::Lengths() const {
    if (const auto* range = std::get_if<NumberRange>(&GetOptions()); range && IsNumberType(GetValueType())) {
        return {0, LongestText(*range, GetValueType())};
    }
    const auto* lengths = std::get_if<LengthLimits>(&GetOptions());
    return lengths && (IsString() || IsMasked()) ? *lengths : LengthLimits{};
}

void CEditBox::SetValue(SettingValue value) {
    hasValue_ = HasValue(value);
    edited_ = false;
    if (auto* text = std::get_if<std::u16string>(&value); text && IsMasked()) {
        Accept(*text);
        return Replace(*text, {}, 0);
    }
    CTextWidget::SetValue(std::move(value));
    Accept(ValueText(Range().format).value_or(u""));
}

// A value that is longer than what may be typed is still shown whole: cutting it would pass another off as it.
void CEditBox::Accept(std::u16string_view text) {
    if (text.data() != accepted_.data()) Replace(accepted_, text, 0);
    Replace(text_, accepted_, Lengths().maximum);
    ShowText();
}

void CEditBox::ShowText() {
    label_->SetText(IsMasked() ? std::u16string(text_.size(), kMask) : text_);
}

bool CEditBox::Command(UiActionCode action) {
    const Ref protect(this);
    const bool editable = IsEnabled() && hasValue_ && Lengths().maximum != 0;
    if (!editable) return CTextWidget::Command(action);
    switch (action) {
    case UiActionCode::Select: return CommitValue();
    case UiActionCode::Increase:
    case UiActionCode::Decrease: return Step(action);
    case UiActionCode::Backspace: return Erase();
    case UiActionCode::Space:
        if (!IsString() || text_.size() >= Lengths().maximum) return false;
        Append(u' ');
        return true;
    default: return CTextWidget::Command(action) || Type(action);
    }
}

bool CEditBox::Type(UiActionCode action) {
    char16_t character = GetKeyChar();
    const bool replaces = autoCommit_ && !edited_;
    if (GetKeyScanCode() != SCAN_NULL || character == 0) return false;
    if (!replaces && text_.size() >= Lengths().maximum) return false;

    Report({WidgetEvent::Editing});
    // The first key starts a new text, also when it is then refused.
    if (replaces) text_.clear();
    edited_ = true;
    const ScopeExit show([this] { ShowText(); });
    if (IsMasked()) {
        character = Report({.event = static_cast<WidgetEvent>(action), .character = character}).character;
        if (character == 0 || character == kRefusedCharacter) return false;
    } else if (!IsString()) {
        const bool hexadecimal = Range().format == NumberFormat::Hexadecimal;
        if (hexadecimal ? !HexDigitValue(character) : !IsDigit(character)) return true;
        character = ToUpper(character);
    }
    text_ += character;
    return true;
}

// '+' and '-' are characters of a password like any other, but they neither start a new text nor count as its edit.
bool CEditBox::TypeMasked(UiActionCode action) {
    char16_t character = GetKeyChar();
    if (GetKeyScanCode() != SCAN_NULL || character == 0 || text_.size() >= Lengths().maximum) return false;
    character = Report({.event = static_cast<WidgetEvent>(action), .character = character}).character;
    if (character == 0 || character == kRefusedCharacter) return false;
    text_ += character;
    ShowText();
    return true;
}

void CEditBox::Append(char16_t character) {
    text_ += character;
    edited_ = true;
    ShowText();
}

bool CEditBox::Erase() {
    if (text_.empty()) return false;
    if (!edited_) Report({WidgetEvent::Editing});
    if (!text_.empty()) text_.pop_back();
    edited_ = true;
    ShowText();
    if (IsMasked()) Report({.event = static_cast<WidgetEvent>(UiActionCode::Backspace), .character = GetKeyChar()});
    return true;
}

// A step is not reported as handled, so that the page hears of the key too. In a string that is being typed, '+'
// and '-' are part of the text: a name such as "foyer-user" must not be committed and then replaced halfway.
bool CEditBox::Step(UiActionCode action) {
    const bool up = action == UiActionCode::Increase;
    if (IsMasked()) return TypeMasked(action);
    if (IsString() && (!autoCommit_ || edited_)) return Type(UiActionCode::Letter);
    if (IsString()) {
        const ScopedValue flags(stepKeyFlags, stepKeyFlags | (up ? kStepKeyIncrement : kStepKeyDecrement));
        CommitValue();
        return false;
    }

    Report({WidgetEvent::Editing});
    const SettingValue parsed = ParseSettingValue(accepted_, GetValueType(), Range().format);
    if (const auto* number = std::get_if<int64_t>(&parsed)) {
        Accept(FormatSettingNumber(StepValue(*number, up, Range(), GetValueType()), GetValueType(), Range().format));
        if (autoCommit_) CommitValue();
    }
    return false;
}

bool CEditBox::CommitValue(Leaving leaving) {
    const Ref protect(this);
    // First, because the owner may answer with a dialog, which takes the focus away and would commit again.
    edited_ = false;
    const ScopedValue state(stepKeyFlags, stepKeyFlags != 0 ? stepKeyFlags : kValueHandedOver);
    IsMasked() ? CommitMasked(leaving) : IsString() ? CommitString() : CommitNumber();
    HideOverlay();
    return true;
}

void CEditBox::CommitNumber() {
    const SettingValue parsed = ParseSettingValue(text_, GetValueType(), Range().format);
    const auto* typed = std::get_if<int64_t>(&parsed);
    if (!typed || !IsInRange(*typed, Range(), GetValueType())) {
        // The box that the owner shows stands over what was typed.
        Send({WidgetEvent::InputRejected});
        Accept(accepted_);
        return;
    }
    const int64_t number = SnapToStep(*typed, Range());
    Accept(FormatSettingNumber(number, GetValueType(), Range().format));
    Report({.event = WidgetEvent::Activated, .value = number});
}

// The text to come back to stays the one that was set: the owner sets the committed one when it has taken it.
void CEditBox::CommitString() {
    if (text_.size() < Lengths().minimum || text_.size() > Lengths().maximum) return Accept(accepted_);
    Report({.event = WidgetEvent::Activated, .value = text_});
}

// Enter moves on to the next field; leaving the field does not, or the focus would pass the field that took it.
void CEditBox::CommitMasked(Leaving leaving) {
    for (Ref<CView> view = GetView()->GetParent();
         leaving == Leaving::No && view && !view->Command(UiActionCode::Down);)
        view = view->GetParent();
    if (!commitsMasked_) return;
    WidgetAction action = Report({.event = WidgetEvent::Activated, .value = text_});
    if (auto* copy = std::get_if<std::u16string>(&action.value)) Replace(*copy, {}, 0);
}

void CEditBox::CommitIfEdited(Leaving leaving) {
    if (autoCommit_ && edited_) CommitValue(leaving);
}

void CEditBox::Click(const PointerEvent&) {
    if (!IsEnabled()) return;
    const bool decimal = IsNumberType(GetValueType()) && Range().format != NumberFormat::Hexadecimal;
    ShowOverlayForEdit(decimal ? OverlayInputMode::Decimal : OverlayInputMode::Text);
    UpdateAppearance();
}

void CEditBox::OutsideRelease(const PointerEvent& event) {
    // The on-screen keyboard's keys are part of the edit.
    if (!IsEnabled() || COverlayCanvas::Holds(event.target)) return;
    HideOverlay();
    CommitIfEdited();
}

void CEditBox::FocusLost() {
    CTextWidget::FocusLost();
    // A password's owner has followed every key, and must not find characters that it has seen erased.
    if (text_.empty() && !IsMasked()) Accept(accepted_);
    CommitIfEdited(Leaving::ByFocusLoss);
    HideOverlay();
}

void CEditBox::UpdateAppearance() {
    CWidget::UpdateAppearance();
    const Look look = CurrentLook() == Look::HoverFocused ? Look::Hover : CurrentLook();
    ShowBackground(GetView(), Looks().background, look);
    ShowTextColour(LabelView(), Looks().text[look]);
}

void CEditBox::WidthChanged() {
    CTextWidget::WidthChanged();
    SetLength(LabelView(), Axis::Horizontal, Content()->GetWidth() - LabelView()->GetX());
}

void CEditBox::HeightChanged() {
    CTextWidget::HeightChanged();
    SpanLabelOverHeight();
}

}  // namespace foyer
