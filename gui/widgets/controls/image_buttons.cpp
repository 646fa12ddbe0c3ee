#include "gui/widgets/controls/image_buttons.h"

#include "gui/text/label.h"

namespace foyer {
namespace {

constexpr int kTitleFontSize = 9;
constexpr int kTitleWidth = 50;      // a longer title wraps onto more lines
constexpr int kTitleShadowRoom = 3;  // the pictures' right edge is shadow
constexpr uint32_t kTransitionMs = 400;

}  // namespace

CTitledImageButton::CTitledImageButton(CView* parent) : CStateImage(parent), label_(image_->Add<CLabel>()) {
    CView* text = label_->GetView();
    text->SetAutoHeight(true);
    text->SetForegroundColour(gfx::kWhite);
    label_->SetMultiLine(true);
    label_->SetVerticalAlignment(Alignment::Centre);
}

void CTitledImageButton::ApplyProperties(const PropertyList& list) {
    CStateImage::ApplyProperties(list);
    list.Read(PropertyId::TitleX, titleAt_.x);
    list.Read(PropertyId::TitleY, titleAt_.y);
    ShowBackground(label_->GetView(), Looks().background[Look::Normal]);
    // The size is scaled here a second time; the styles are written for that.
    label_->SetFontSize(ScaleY(GetFontSize() != 0 ? GetFontSize() : kTitleFontSize));
    SetLength(label_->GetView(), Axis::Horizontal, ScaleX(kTitleWidth));
}

void CTitledImageButton::SetValue(SettingValue value) {
    CStateImage::SetValue(std::move(value));
    const auto* title = std::get_if<std::u16string>(&GetValue());
    if (!title) return;
    label_->SetText(*title);
    CView* text = label_->GetView();
    const gfx::Point centre{(Content()->GetWidth() - kTitleShadowRoom) / 2 - text->GetWidth() / 2,
                            Content()->GetHeight() / 2 - text->GetHeight() / 2};
    MoveTo(text, titleAt_ == kCentred ? centre : titleAt_);
}

CFadeImageButton::CFadeImageButton(CView* parent)
    : CStateImage(parent),
      transition_(
          kTransitionMs, EaseLinear,
          {.step = [this](double fraction) { AnimationStep(fraction); }, .ended = [this] { AnimationEnded(); }}) {}

void CFadeImageButton::SetImageId(uint16_t id) {
    WidgetImage& picture = Looks().face[Look::Normal];
    picture.ShowOn(overlay_);
    picture = PictureWithId(id);
    picture.ShowOn(image_);
}

void CFadeImageButton::UpdateAppearance() {
    Looks().face[Look::Normal].ShowOn(image_);
}

void CFadeImageButton::StartTransition() {
    AnimationEnded();
    overlay_->SetVisible(!grows_);
    AnimationStep(0);
    transition_.Start();
}

void CFadeImageButton::AnimationStep(double fraction) {
    const int width = Content()->GetWidth();
    if (grows_) return image_->SetWidth(Interpolate(0, width, fraction));
    image_->SetX(Interpolate(width, 0, fraction));
    overlay_->SetAlpha(static_cast<uint8_t>(gfx::kOpaque - Interpolate(0, gfx::kOpaque, fraction)));
}

void CFadeImageButton::AnimationEnded() {
    overlay_->SetVisible(false);
    image_->SetX(0);
    SetLength(image_, Axis::Horizontal, Content()->GetWidth());
}

void CFadeImageButton::Click(const PointerEvent&) {
    if (IsEnabled() && GetUserData()) Send({WidgetEvent::Activated});
}

void CPictureButton::SetAlternatePicture(bool on) {
    alternate_ = on;
    UpdateAppearance();
}

void CPictureButton::UpdateAppearance() {
    const auto picture = [this](Look look) { return PictureWithId(Looks().face[look].packaged.id); };
    const WidgetImage resting = picture(alternate_ ? Look::Hover : Look::Normal);
    const WidgetImage focused = picture(Look::Focused);
    const bool live = IsEnabled() && !IsPressed();

    if (live && IsHovered()) {
        if (!Looks().face[Look::Hover].IsSet()) return;
        (alternate_ ? picture(Look::HoverFocused) : focused).ShowOn(image_);
    } else {
        (live && IsFocused() && !alternate_ ? focused : resting).ShowOn(image_);
    }
    overlay_->SetVisible(live && !IsHovered() && IsFocused() && alternate_ && focused.ShowOn(overlay_));
}

void CPictureButton::Activate() {
    const Ref protect(this);
    Report({WidgetEvent::Activated});
    UpdateAppearance();
}

void CPictureButton::Click(const PointerEvent&) {
    if (IsEnabled()) Activate();
}

}  // namespace foyer
