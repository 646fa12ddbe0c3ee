#include "gui/widgets/widget_base.h"

#include "gui/gfx/canvas.h"

namespace foyer {
namespace {

// The blur stops short of the view's edge, which would cut it off visibly.
constexpr int kShadowClearance = 2;

}  // namespace

CWidgetBase::CWidgetBase(CView* parent) : CControl(parent), content_(GetView()->AddView()) {
    kinetic_.drag.view = GetView();
    resize_.view = GetView();
    content_->SetClipChildren(true);
    GetView()->SetHasContent(true);
    GetView()->Redraw();
}

void CWidgetBase::DrawWidgetFrame(gfx::Canvas& canvas) const {
    const CView* view = GetView();
    const gfx::Rect area = gfx::Rect{0, 0, view->GetWidth(), view->GetHeight()}.Outset(-frame_.shadowSize);
    const auto draw = [&](const gfx::Paint& paint) {
        if (paint.colour != 0 && !area.IsEmpty())
            canvas.DrawRoundRect(area, static_cast<float>(frame_.cornerRadius), paint);
    };
    const int blurRadius = frame_.shadowSize - kShadowClearance;
    if (view->HasShadow() && blurRadius > 0)
        draw({.colour = frame_.shadow, .blur = {blurRadius, gfx::BlurStyle::Outer}});
    if (view->HasBorder()) draw({.colour = frame_.border, .style = gfx::PaintStyle::Stroke, .strokeWidth = 1});
    if (view->HasBackgroundFill()) draw({.colour = frame_.fill});
}

void CWidgetBase::ShowFrameColours(Colour border, Colour fill) {
    const auto show = [this](Colour& shown, Colour wanted) {
        if (wanted == 0 || wanted == shown) return;
        shown = wanted;
        GetView()->Redraw();
    };
    show(frame_.border, border);
    show(frame_.fill, fill);
}

void CWidgetBase::PointerDown(const PointerEvent& event) {
    switch (gesture_) {
    case Gesture::Drag:
        GetView()->BringToFront();
        kinetic_.drag.Begin();
        break;
    case Gesture::Resize: resize_.Begin(); break;
    case Gesture::Kinetic: kinetic_.Begin(); break;
    case Gesture::None: CControl::PointerDown(event); break;
    }
}

void CWidgetBase::PointerUp(const PointerEvent& event) {
    switch (gesture_) {
    case Gesture::Resize: resize_.End(); break;
    case Gesture::Kinetic: kinetic_.End(); break;
    case Gesture::Drag:
    case Gesture::None:
        kinetic_.drag.End();  // also when the gesture was switched off under way
        CControl::PointerUp(event);
        break;
    }
}

void CWidgetBase::WidthChanged() {
    SetLength(content_, Axis::Horizontal, std::max(0, GetView()->GetWidth() - 2 * insets_.x));
}

void CWidgetBase::HeightChanged() {
    SetLength(content_, Axis::Vertical, std::max(0, GetView()->GetHeight() - 2 * insets_.y));
}

void CWidgetBase::SetInsets(gfx::Point insets) {
    if (insets == insets_) return;
    insets_ = insets;
    for (CView* view : {GetView(), content_}) {
        view->SetMarginX(insets.x);
        view->SetMarginY(insets.y);
    }
    MoveTo(content_, insets);
    WidthChanged();
    HeightChanged();
}

}  // namespace foyer
