#include "gui/widgets/controls/clock_display.h"

#include "base/calendar.h"
#include "base/firmware.h"

namespace foyer {
namespace {

// In design pixels. The date stands above the weekday, with the time to their right and then the button.
constexpr int kSmallFontSize = 12;
constexpr int kSmallWidth = 70;
constexpr int kSmallHeight = 15;
constexpr int kTimeFontSize = 32;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kButtonSize = 18;
constexpr int kDateDrop = 4;
constexpr int kTimeLift = 2;

void ShowText(CLabel* label, std::u16string_view text) {
    if (label->GetText() != text) label->SetText(text);
}

// The middle is in screen pixels: the widget's height has been scaled with its style already.
void PlaceLabel(const CLabel* label, int designX, int middle) {
    CView* view = label->GetView();
    view->SetPosition(ScaleX(designX), middle - view->GetHeight() / 2);
}

}  // namespace

CClockDisplay::CClockDisplay(CView* parent)
    : CReactiveWidget(parent),
      button_(Content()->Add<CPushButton>()),
      date_(AddLabel(kSmallFontSize, kSmallWidth, kSmallHeight)),
      time_(AddLabel(kTimeFontSize, kTimeWidth, kTimeHeight)),
      weekday_(AddLabel(kSmallFontSize, kSmallWidth, kSmallHeight)) {
    GetView()->SetFocusable(true);
    button_->GetView()->SetBounds(ScaleX(kSmallWidth + kTimeWidth), 0, ScaleX(kButtonSize), ScaleY(kButtonSize));
    button_->OnActivated([this] { Activate(); });
    timer_.Start(1, [this] { ClockTick(); });
}

CLabel* CClockDisplay::AddLabel(int fontSize, int width, int height) const {
    auto* label = Content()->Add<CLabel>();
    label->SetFontSize(ScaleY(fontSize));
    label->SetMultiLine(false);
    label->SetWordBreak(false);
    label->SetHorizontalAlignment(Alignment::Centre);
    label->GetView()->SetSize(ScaleX(width), ScaleY(height));
    label->GetView()->SetForegroundColour(gfx::kWhite);
    return label;
}

void CClockDisplay::ApplyProperties(const PropertyList& list) {
    CReactiveWidget::ApplyProperties(list);
    ShowButtonPicture(list);
    if (GetFontFamily()) {
        for (CLabel* label : {date_, time_, weekday_}) label->SetFontKey(GetFontFamily());
    }
    const int height = GetView()->GetHeight();
    PlaceLabel(date_, 0, height / 4 + ScaleY(kDateDrop));
    PlaceLabel(time_, kSmallWidth, height / 2 - ScaleY(kTimeLift));
    PlaceLabel(weekday_, 0, height / 4 + height / 2);
    ClockTick();
    UpdateAppearance();
}

// The icon that the list names last.
void CClockDisplay::ShowButtonPicture(const PropertyList& list) const {
    for (const Property& property : list) {
        if (property.id == PropertyId::IconId) Looks().icon[Look::Normal].ShowOn(button_->GetView());
        if (property.id == PropertyId::FocusIconId) Looks().icon[Look::Focused].ShowOn(button_->GetView());
        if (property.id == PropertyId::DisabledIconId) Looks().icon[Look::Disabled].ShowOn(button_->GetView());
    }
}

void CClockDisplay::ClockTick() {
    EFI_TIME clock{};
    if (EFI_ERROR(RuntimeServices().GetTime(&clock, nullptr))) return;
    const DateTime now{clock.Year, clock.Month, clock.Day, clock.Hour, clock.Minute, clock.Second};
    ShowText(date_, FormatSettingValue(now, SettingValueType::Date).value_or(u""));
    ShowText(time_, FormatSettingTime(now, SettingValueType::ShortTime));
    ShowText(weekday_, kWeekdayNames[DayOfWeek(now.year, now.month, now.day)]);
}

void CClockDisplay::SetState(WidgetState state) {
    CReactiveWidget::SetState(state);
    button_->SetState(state);
}

void CClockDisplay::UpdateAppearance() {
    const Look look = IsHovered() ? Look::Hover : IsFocused() ? Look::Focused : Look::Normal;
    for (const CLabel* label : {date_, time_, weekday_}) ShowTextColour(label->GetView(), Looks().text[look]);
}

void CClockDisplay::Click(const PointerEvent&) {
    if (IsEnabled()) Activate();
}

void CClockDisplay::HoverChanged(const PointerEvent& event) {
    IsHovered() ? CControl::PointerEnter(event) : CControl::PointerLeave(event);
}

}  // namespace foyer
