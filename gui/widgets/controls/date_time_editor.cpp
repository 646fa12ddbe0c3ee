#include "gui/widgets/controls/date_time_editor.h"

#include "base/calendar.h"
#include "base/text.h"
#include "gui/input/focus_group.h"
#include "gui/widgets/layouts/field_layout.h"

namespace foyer {
namespace {

using enum PropertyId;

constexpr int kMonthsInYear = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;
constexpr int kSetTextX = 30;
constexpr int kCancelTextX = 15;

struct PictureProperties {
    Look look;
    PropertyId file, package, id;
};
using ButtonPictures = PictureProperties[3];

constexpr ButtonPictures kUpPictures = {{Look::Normal, UpArrowFile, UpArrowPackage, UpArrowId},
                                        {Look::Hover, UpArrowHoverFile, UpArrowHoverPackage, UpArrowHoverId},
                                        {Look::Focused, UpArrowFocusFile, UpArrowFocusPackage, UpArrowFocusId}};
constexpr ButtonPictures kDownPictures = {{Look::Normal, DownArrowFile, DownArrowPackage, DownArrowId},
                                          {Look::Hover, DownArrowHoverFile, DownArrowHoverPackage, DownArrowHoverId},
                                          {Look::Focused, DownArrowFocusFile, DownArrowFocusPackage, DownArrowFocusId}};
constexpr ButtonPictures kSetPictures = {{Look::Normal, SetButtonFile, SetButtonPackage, SetButtonId},
                                         {Look::Hover, SetButtonHoverFile, SetButtonHoverPackage, SetButtonHoverId},
                                         {Look::Focused, SetButtonFocusFile, SetButtonFocusPackage, SetButtonFocusId}};
constexpr ButtonPictures kCancelPictures = {
    {Look::Normal, CancelButtonFile, CancelButtonPackage, CancelButtonId},
    {Look::Hover, CancelButtonHoverFile, CancelButtonHoverPackage, CancelButtonHoverId},
    {Look::Focused, CancelButtonFocusFile, CancelButtonFocusPackage, CancelButtonFocusId}};

void ShowPictures(CPushButton& button, const PropertyList& list, const ButtonPictures& pictures) {
    for (const auto& entry : pictures) button.Looks().face[entry.look].Read(list, entry.file, entry.package, entry.id);
    button.UpdateAppearance();
}

// The button is as wide as its field, but its picture keeps its shape.
void StyleArrow(CPushButton& button, const PropertyList& list, const ButtonPictures& pictures) {
    ShowPictures(button, list, pictures);
    CView* face = button.GetContentView();
    if (const gfx::Bitmap* picture = face->GetImage()) {
        face->SetWidth(std::min(face->GetWidth(), face->GetHeight() * picture->Width() / picture->Height()));
        face->SetHorizontalAlignment(Alignment::Centre);
    }
}

// Calls `use` with the field of `time` and the bounds at which it wraps.
template <typename Use>
void WithField(DateTime& time, DateTimeField kind, Use use) {
    switch (kind) {
    // By the Gregorian rule, so 2100, the last year offered, has no 29 February.
    case DateTimeField::Day: return use(time.day, 1, DaysInMonth(time.year, time.month));
    case DateTimeField::Month: return use(time.month, 1, kMonthsInYear);
    case DateTimeField::Year: return use(time.year, kFirstYear, kLastYear);
    case DateTimeField::Hour: return use(time.hour, 0, kLastHour);
    case DateTimeField::Minute: return use(time.minute, 0, kLastMinute);
    case DateTimeField::Second: return use(time.second, 0, kLastMinute);
    }
}

void Step(DateTime& time, DateTimeField kind, int direction) {
    // A year outside the bounds moves by one; any other field wraps from beyond its end too.
    const bool exactly = kind == DateTimeField::Year;
    WithField(time, kind, [&](auto& value, int first, int last) {
        const bool atEnd =
            direction > 0 ? (exactly ? value == last : value >= last) : (exactly ? value == first : value <= first);
        value = static_cast<std::decay_t<decltype(value)>>(atEnd ? (direction > 0 ? first : last) : value + direction);
    });
}

// The fields before the last carry a space at each side, so that no two texts ever run into each other.
std::u16string FieldText(DateTime time, DateTimeField kind) {
    constexpr unsigned kDecimal = 10;
    std::u16string text;
    // The year has twice the bytes of the others, and twice the digits.
    WithField(time, kind, [&](auto value, int, int) { text = UnsignedText(value, kDecimal, 2 * sizeof value); });
    const bool last = kind == DateTimeField::Year || kind == DateTimeField::Second;
    return last ? text : u' ' + text + u' ';
}

}  // namespace

CDateEditor::CDateEditor(CView* parent)
    : CDateTimeEditor(parent, {DateTimeField::Day, DateTimeField::Month, DateTimeField::Year}) {
    LabelView()->SetForegroundColour(gfx::kWhite);
}

CTimeEditor::CTimeEditor(CView* parent)
    : CDateTimeEditor(parent, {DateTimeField::Hour, DateTimeField::Minute, DateTimeField::Second}) {}

CDateTimeEditor::CDateTimeEditor(CView* parent, const std::array<DateTimeField, kFieldCount>& kinds)
    : CTextWidget(parent), panel_(Content()->AddView()), layout_(MakeRef<CDateTimeFieldLayout>()) {
    LabelView()->SetAutoHeight(true);
    label_->SetHorizontalAlignment(Alignment::Centre);
    panel_->SetVisible(false);
    panel_->SetLayout(layout_);

    // In the order in which the layout packs them.
    for (Field& field : fields_) field.up = panel_->Add<CPushButton>();
    for (Field& field : fields_) field.label = panel_->Add<CLabel>();
    for (Field& field : fields_) field.down = panel_->Add<CPushButton>();
    set_ = panel_->Add<CPushButton>();
    cancel_ = panel_->Add<CPushButton>();

    for (size_t i = 0; i < kFieldCount; ++i) {
        Field& field = fields_[i];
        field.kind = kinds[i];
        field.up->OnActivated([this, i] { StepField(i, 1); });
        field.down->OnActivated([this, i] { StepField(i, -1); });
        field.label->SetFontSize(label_->GetFontSize());
        field.label->SetHorizontalAlignment(Alignment::Centre);
        field.label->SetMultiLine(false);
    }
    set_->OnActivated([this] { Commit(); });
    cancel_->OnActivated([this] { Cancel(); });
}

void CDateTimeEditor::ApplyProperties(const PropertyList& list) {
    CTextWidget::ApplyProperties(list);
    if (const auto across = ReadAlignment(list, TextAlign)) label_->SetHorizontalAlignment(*across);
    // The value's right margin, as in the combo box: the only offset of a label that the property can stand for.
    if (const auto margin = list.Get<int>(TextRightMargin)) label_->SetWidthReduction(*margin);
    ReadTextX(list);

    const CView::LayoutHold hold(panel_);
    const gfx::Point size{list.Get<int>(FieldWidth).value_or(0), list.Get<int>(FieldHeight).value_or(0)};
    // The arrows take the fields' size too: nothing else gives them one, and without it they would not show.
    for (const Field& field : fields_) {
        for (CView* view : {field.up->GetView(), field.label->GetView(), field.down->GetView()})
            view->SetSize(size.x, size.y);
        ApplyFont(field.label);
        StyleArrow(*field.up, list, kUpPictures);
        StyleArrow(*field.down, list, kDownPictures);
    }
    StyleButtons(list, size);
    for (CView* view : FieldViews()) ShowBackground(view, Looks().background[Look::Normal]);
    ShowBackground(LabelView(), Looks().background[Look::Normal]);
    layout_->SetSpacing(FlowSpacing::Scaled(Layout()));
    panel_->Relayout();
    UpdateAppearance();
}

void CDateTimeEditor::StyleButtons(const PropertyList& list, gfx::Point fieldSize) {
    const auto style = [&](CPushButton& button, std::u16string_view text, int textX, const ButtonPictures& pictures) {
        button.Looks().text = Looks().text;
        button.Looks().background[Look::Normal] = Looks().background[Look::Normal];
        ShowPictures(button, list, pictures);
        ApplyFont(button.GetLabel());
        button.SetText(text);
        CView* label = button.GetLabel()->GetView();
        button.GetView()->SetSize(label->GetWidth() + 2 * textX, std::max(fieldSize.y, label->GetHeight()));
        label->SetX(textX);
        label->SetVerticalAlignment(Alignment::Centre);
    };
    style(*set_, u"Set", kSetTextX, kSetPictures);
    style(*cancel_, u"Cancel", kCancelTextX, kCancelPictures);
}

void CDateTimeEditor::SetValue(SettingValue value) {
    CTextWidget::SetValue(std::move(value));
    if (const auto text = ValueText()) label_->SetText(*text);
    closedHeight_ = GetText().empty() ? 0 : LabelView()->GetHeight() + 2 * Insets().y;
    // A value refreshed while the fields are open must not fold them away; the editor takes this height on closing.
    if (!open_) SetLength(GetView(), Axis::Vertical, closedHeight_);
}

void CDateTimeEditor::UpdateAppearance() {
    if (open_) return;
    CWidget::UpdateAppearance();
    ShowTextColour(LabelView(), Looks().text[CurrentLook()]);
}

void CDateTimeEditor::WidthChanged() {
    CTextWidget::WidthChanged();
    for (CView* view : {LabelView(), panel_}) SetLength(view, Axis::Horizontal, Content()->GetWidth());
}

void CDateTimeEditor::HeightChanged() {
    CTextWidget::HeightChanged();
    SetLength(panel_, Axis::Vertical, Content()->GetHeight());
}

std::array<CView*, CDateTimeEditor::kFieldCount> CDateTimeEditor::FieldViews() const {
    return {fields_[0].label->GetView(), fields_[1].label->GetView(), fields_[2].label->GetView()};
}

bool CDateTimeEditor::Open() {
    if (!IsEnabled() || !std::holds_alternative<DateTime>(GetValue())) return false;
    open_ = true;
    edited_ = std::get<DateTime>(GetValue());
    Send({WidgetEvent::Timer, kEditorOpened});
    LabelView()->SetVisible(false);
    panel_->SetVisible(true);
    panel_->Relayout();
    GetView()->SetHeight(layout_->ContentHeight() + 2 * Insets().y);
    BroadcastInsertFocus(GetView(), FieldViews());
    FocusField(0);
    return true;
}

void CDateTimeEditor::Close() {
    if (!std::exchange(open_, false)) return;
    panel_->SetVisible(false);
    LabelView()->SetVisible(true);
    GetView()->SetHeight(closedHeight_);  // else the closed editor would keep the open panel's height
    // The owner may have taken the focus elsewhere on hearing of the new value.
    const CView* focus = FocusGroup().GetFocus();
    if (focus && focus->IsWithin(GetView())) FocusGroup().SetFocus(GetView());
    BroadcastRemoveFocus(FieldViews());
    UpdateAppearance();
    Send({WidgetEvent::Timer, kEditorClosed});
}

void CDateTimeEditor::Commit() {
    const Ref protect(this);
    // Stepping the month leaves the day alone, so 31 February can stand in the fields.
    edited_.day = static_cast<uint8_t>(std::min<int>(edited_.day, DaysInMonth(edited_.year, edited_.month)));
    SetValue(edited_);  // shown at once, and not only once the owner has set it back
    Send({.event = WidgetEvent::Activated, .value = edited_});
    Close();
}

void CDateTimeEditor::Cancel() {
    const Ref protect(this);
    Send({WidgetEvent::Activated});
    Close();
}

bool CDateTimeEditor::Command(UiActionCode action) {
    const Ref protect(this);
    if (!open_) return action == UiActionCode::Select ? Open() : CTextWidget::Command(action);
    switch (action) {
    case UiActionCode::Left:
    case UiActionCode::Right:
    case UiActionCode::Up:
    case UiActionCode::Down: Navigate(action); return true;
    case UiActionCode::Select: Commit(); return true;
    case UiActionCode::Escape: Close(); return true;
    default: return false;
    }
}

// Only the fields take the focus: Enter sets and Escape cancels from any of them, and the pointer reaches the buttons.
// A click elsewhere in the editor focuses its own view, so the arrows go by the highlighted field, not by the focus.
void CDateTimeEditor::Navigate(UiActionCode arrow) {
    switch (arrow) {
    case UiActionCode::Left: return FocusField((current_ + kFieldCount - 1) % kFieldCount);
    case UiActionCode::Right: return FocusField((current_ + 1) % kFieldCount);
    default: return StepField(current_, arrow == UiActionCode::Up ? 1 : -1);
    }
}

void CDateTimeEditor::FocusField(size_t index) {
    current_ = index;
    FocusGroup().SetFocus(fields_[index].label->GetView());
    ShowFields();
}

void CDateTimeEditor::StepField(size_t index, int direction) {
    Step(edited_, fields_[index].kind, direction);
    ShowFields();
}

void CDateTimeEditor::ShowFields() const {
    for (size_t i = 0; i < kFieldCount; ++i) {
        CLabel* label = fields_[i].label;
        label->SetText(FieldText(edited_, fields_[i].kind));
        const bool current = i == current_;
        label->GetView()->SetHighlighted(current);
        ShowTextColour(label->GetView(), Looks().text[Look::Normal]);
        if (current) ShowTextColour(label->GetView(), Looks().text[Look::Focused]);
    }
}

void CDateTimeEditor::OutsideRelease(const PointerEvent& event) {
    if (IsEnabled() && event.target && !event.target->IsWithin(GetView())) Close();
}

}  // namespace foyer
