#include "gui/widgets/controls/scale_dial.h"

#include "base/text.h"
#include "gui/gfx/canvas.h"
#include "gui/text/font_table.h"
#include "gui/text/label.h"

namespace foyer {
namespace {

constexpr int kFullScale = 900;
constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;  // angles count from three o'clock, but ticks and needles are drawn at twelve
constexpr int kTickStep = 6;
constexpr int kMajorInterval = 30;
constexpr float kTickRimFraction = 0.1F;
constexpr int kNeedlePivot = 100;
constexpr double kLabelFraction = 0.57;
constexpr int kValueFontSize = 18;
constexpr int kNumberFontSize = 10;
constexpr int kNumberDrop = 20;

struct TickStyle {
    int length;
    float width;
    Colour colour;
};
constexpr TickStyle kMajorTick{8, 3, 0xFFD06515};
constexpr TickStyle kMinorTick{5, 2, WidgetLooks::kDefaultText};

void ShowPicture(CView* view, const PropertyList& list, PropertyId file, PropertyId package, PropertyId id) {
    WidgetImage picture;
    picture.Read(list, file, package, id);
    picture.ShowOn(view);
}

}  // namespace

CScaleDial::CScaleDial(CView* parent)
    : CWidget(parent), needles_{Content()->AddView(), Content()->AddView()}, label_(Content()->Add<CLabel>()) {
    for (CView* needle : needles_) needle->SetRotationCentre(kNeedlePivot, kNeedlePivot);
    label_->SetFontSize(kValueFontSize);
    label_->GetView()->SetAutoSize(true);
    label_->GetView()->SetForegroundColour(WidgetLooks::kDefaultText);
    label_->SetText(u"0");
}

void CScaleDial::ApplyProperties(const PropertyList& list) {
    using enum PropertyId;
    ApplyWidgetProperties(list);
    list.Read(DialStartAngle, startAngle_);
    list.Read(DialEndAngle, endAngle_);
    ShowPicture(GetView(), list, DialFaceFile, DialFacePackage, DialFaceId);
    ShowPicture(needles_[0], list, FirstNeedleFile, FirstNeedlePackage, FirstNeedleId);
    ShowPicture(needles_[1], list, SecondNeedleFile, SecondNeedlePackage, SecondNeedleId);
    GetView()->Redraw();
}

void CScaleDial::SetOptions(WidgetOptions options) {
    CWidget::SetOptions(std::move(options));
    const auto* range = std::get_if<NumberRange>(&GetOptions());
    if (range && IsSignedType(GetValueType())) format_ = range->format;
}

void CScaleDial::SetValue(SettingValue value) {
    CWidget::SetValue(std::move(value));
    const auto* number = std::get_if<int64_t>(&GetValue());
    const uint16_t reading = number ? static_cast<uint16_t>(*number) : 0;
    const double turned = static_cast<double>(endAngle_ - startAngle_) * reading / kFullScale;
    for (CView* needle : needles_) needle->SetRotation(static_cast<int>(turned + startAngle_ + kQuarterTurn));
    if (const auto text = FormatSettingValue(int64_t{reading}, GetValueType(), format_)) label_->SetText(*text);
}

void CScaleDial::Draw(gfx::Canvas& canvas) {
    const gfx::PointF centre{GetView()->GetWidth() / 2.0, GetView()->GetHeight() / 2.0};
    for (int degrees = 0; degrees <= endAngle_ - startAngle_; degrees += kTickStep) {
        canvas.Save();
        canvas.Rotate(static_cast<float>(kQuarterTurn + startAngle_ + degrees), centre);
        DrawTick(canvas, degrees);
        canvas.Restore();
    }
}

void CScaleDial::DrawTick(gfx::Canvas& canvas, int degreesFromStart) const {
    const bool major = degreesFromStart % kMajorInterval == 0;
    const TickStyle& tick = major ? kMajorTick : kMinorTick;
    const double middle = GetView()->GetWidth() / 2.0;
    const double top = static_cast<float>(GetView()->GetHeight()) * kTickRimFraction;
    canvas.DrawLine({middle, top}, {middle, top + tick.length}, {.colour = tick.colour, .strokeWidth = tick.width});

    // The first tick has no number, and after a full turn the last one lies on it.
    const int span = endAngle_ - startAngle_;
    if (!major || degreesFromStart == 0 || (degreesFromStart == span && span == kFullTurn)) return;
    const std::u16string number = SignedText(int64_t{kFullScale} * degreesFromStart / span);
    const double width = static_cast<double>(number.size()) * kNumberFontSize / 2;
    canvas.DrawText(number, {middle - width / 2, top + tick.length + kNumberDrop}, SetupFont(kNumberFontSize),
                    {.colour = WidgetLooks::kDefaultText});
}

void CScaleDial::WidthChanged() {
    CWidget::WidthChanged();
    PlaceParts();
}

void CScaleDial::HeightChanged() {
    CWidget::HeightChanged();
    PlaceParts();
}

void CScaleDial::PlaceParts() {
    for (CView* needle : needles_) needle->SetSize(Content()->GetWidth(), Content()->GetHeight());
    // Below and right of the hub. Not centred: that would move it back with each new text.
    label_->GetView()->SetPosition(static_cast<int>(Content()->GetWidth() * kLabelFraction),
                                   static_cast<int>(Content()->GetHeight() * kLabelFraction));
}

}  // namespace foyer
