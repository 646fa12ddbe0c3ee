#include "gui/widgets/controls/fan_curve_editor.h"

#include <cmath>

#include "gui/application.h"
#include "gui/gfx/canvas.h"
#include "gui/gui_state.h"
#include "gui/text/tooltip.h"
#include "gui/widgets/axis.h"
#include "gui/widgets/design_scale.h"

namespace foyer {
namespace {

constexpr int kSpacing = 5;  // degrees between editable points
constexpr int kTopDragLimit = 2;
constexpr Colour kPresetColour = 0xFFF2B700;
constexpr Colour kSavedColour = 0xFFCCCCCC;
constexpr Colour kLiveColour = 0xFFFF0000;
constexpr float kStroke = 2;
// The tooltip stands below the pointer, and not at all where it would leave the screen.
constexpr gfx::Point kTipOffset = {0, 32};
constexpr gfx::Point kTipRoom = {115, 57};
constexpr gfx::Point kTipSize = {140, 25};

int Rounded(double value) {
    return static_cast<int>(std::trunc(value + 0.5));
}

void SetX(CView* point, int x) {
    if (point->GetX() != x) point->SetPosition(x, point->GetY());
}

void SetY(CView* point, int y) {
    if (point->GetY() != y) point->SetPosition(point->GetX(), y);
}

void MakeDraggable(CWidget& point, bool draggable) {
    point.SetGesture(draggable ? Gesture::Drag : Gesture::None);
    point.GetDragTracker().limits.minY = kTopDragLimit;
}

void MakeDraggable(CView* point, bool draggable) {
    if (CWidget* widget = CWidget::Of(point)) MakeDraggable(*widget, draggable);
}

}  // namespace

int CurveTemperatureAt(int x) {
    return Rounded(x * 100.0 / CFanCurveContainer::kGraphWidth);
}

int CurvePixelOf(int temperature) {
    return Rounded(temperature * CFanCurveContainer::kGraphWidth / 100.0);
}

int CurveDutyPercentAt(int y) {
    return Rounded((CFanCurveContainer::kGraphHeight - y) * 100.0 / CFanCurveContainer::kGraphHeight);
}

int CurvePixelOfPercent(int percent) {
    return CFanCurveContainer::kGraphHeight - Rounded(percent * CFanCurveContainer::kGraphHeight / 100.0);
}

CCurvePointLayout::CCurvePointLayout() : temperature_([this] { Follow(); }), duty_([this] { Follow(); }) {}

void CCurvePointLayout::ItemAdded(CView* view, CView* child) {
    owner_ = view;
    MakeDraggable(child, true);
    child->AddEventHandler(temperature_, kViewXChanged);
    child->AddEventHandler(duty_, kViewYChanged);
    if (points_.size() < kMaxPoints) points_.push_back(child);
    child->SetVisible(false);
}

void CCurvePointLayout::ItemRemoved(CView*, CView* child) {
    MakeDraggable(child, false);
    child->RemoveEventHandler(temperature_);
    child->RemoveEventHandler(duty_);
    std::erase(points_, child);
}

CView* CCurvePointLayout::Dragged() const {
    return owner_ ? owner_->GetLastChild() : nullptr;
}

void CCurvePointLayout::Follow() {
    CView* dragged = Dragged();
    const auto found = std::ranges::find(points_, dragged);
    if (!draggable_ || found == points_.end() || !dragged->IsVisible()) return;
    const size_t index = found - points_.begin();
    KeepTemperature(dragged, index);
    KeepDuty(dragged, index);
    owner_->Redraw();
    if (followed_) followed_(dragged);
}

// Only the three editable points have a rule; each stays 5 degrees from its editable neighbours and between the ends.
void CCurvePointLayout::KeepTemperature(CView* dragged, size_t index) {
    if (index == 0 || index + 1 >= points_.size() || points_.size() < 5) return;
    // The rules are in the design's pixels, which the degrees are counted in.
    const double scale = DesignScaleX();
    const auto design = [&](int screen) { return Rounded(screen / scale); };
    const auto x = [&](size_t i) { return design(points_[i]->GetX()); };
    const auto right = [&](size_t i) {
        return CurveTemperatureAt(design(points_[i]->GetX() + points_[i]->GetWidth())) + 1;
    };
    const auto t = [&](size_t i) { return CurveTemperatureAt(x(i)); };
    std::optional<int> temperature;
    switch (index) {
    case 1:
        if (x(1) < x(0))
            temperature = t(0);
        else if (right(1) > t(2))
            temperature = t(2) - kSpacing;
        break;
    case 2:
        if (t(2) < right(1))
            temperature = t(1) + kSpacing;
        else if (right(2) > t(3))
            temperature = t(3) - kSpacing;
        break;
    case 3:
        if (t(3) < right(2))
            temperature = t(2) + kSpacing;
        else if (x(3) > x(4))
            temperature = t(4);
        break;
    default: break;
    }
    if (temperature) SetX(dragged, Rounded(CurvePixelOf(*temperature) * scale));
}

// The duty never falls from left to right: the dragged point pushes its neighbours along, and stays between the
// levels of hidden end points.
void CCurvePointLayout::KeepDuty(CView* dragged, size_t index) {
    const int lowest = owner_->GetHeight() - dragged->GetHeight();
    if (dragged->GetY() > lowest)
        SetY(dragged, lowest);
    else if (dragged->GetY() < 0)
        SetY(dragged, 0);

    if (index > 0) {
        if (!points_[0]->IsVisible() && dragged->GetY() > points_[0]->GetY()) SetY(dragged, points_[0]->GetY());
        for (size_t i = index; i-- > 0 && points_[i]->IsVisible();) {
            if (points_[i]->GetY() >= dragged->GetY()) break;
            SetY(points_[i], dragged->GetY());
        }
    }
    const size_t last = points_.size() - 1;
    if (index < last) {
        if (!points_[last]->IsVisible() && dragged->GetY() < points_[last]->GetY()) {
            SetY(dragged, points_[last]->GetY());
        }
        for (size_t i = index + 1; i <= last && points_[i]->IsVisible(); ++i) {
            if (points_[i]->GetY() <= dragged->GetY()) break;
            SetY(points_[i], dragged->GetY());
        }
    }
}

CFanCurveContainer::CFanCurveContainer(CView* parent) : CWidget(parent), layout_(MakeRef<CCurvePointLayout>()) {
    SetKindKey(kKind);
    Content()->SetLayout(layout_);
    layout_->OnFollowed([this](CView* point) { ShowCurvePointTooltip(point); });
}

gfx::Point CFanCurveContainer::ToScreen(gfx::Point design) const {
    return {Rounded(design.x * DesignScaleX()), Rounded(design.y * DesignScaleY())};
}

gfx::Point CFanCurveContainer::ToDesign(const CView* point) const {
    const gfx::Point screen = PositionOf(point);
    const std::vector<CView*>& points = layout_->Points();
    const auto index = static_cast<size_t>(std::ranges::find(points, point) - points.begin());
    if (index < placed_.size() && ToScreen(placed_[index]) == screen) return placed_[index];
    return {std::max(Rounded(screen.x / DesignScaleX()), 0), std::max(Rounded(screen.y / DesignScaleY()), 0)};
}

void CFanCurveContainer::Place(CView* point, gfx::Point design) {
    const std::vector<CView*>& points = layout_->Points();
    const auto index = static_cast<size_t>(std::ranges::find(points, point) - points.begin());
    if (index < placed_.size()) placed_[index] = design;
    MoveTo(point, ToScreen(design));
}

void CFanCurveContainer::WidgetAdded(CWidget& point) {
    MakeDraggable(point, true);
}

void CFanCurveContainer::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    if (const auto* record = list.Get<const FanCurveRecord*>(PropertyId::Curves).value_or(nullptr)) {
        SetRecord(*record);
    }
    list.Read(PropertyId::PlotOffsetX, plotOffset_.x);
    list.Read(PropertyId::PlotOffsetY, plotOffset_.y);
    GetView()->Redraw();
}

void CFanCurveContainer::SetRecord(const FanCurveRecord& pixels) {
    record_ = pixels;
    stopEnabled_ = pixels.stopEnabled != 0;
    driveType_ = pixels.driveType;
    GetView()->Redraw();
}

void CFanCurveContainer::SetStopEnabled(bool enabled) {
    stopEnabled_ = enabled;
    GetView()->Redraw();
}

void CFanCurveContainer::SetFanCurveMode(FanProfileKind mode) {
    mode_ = mode;
    const bool manual = mode == FanProfileKind::Manual;
    const std::vector<CView*>& points = layout_->Points();
    for (size_t i = 0; i < points.size(); ++i) points[i]->SetVisible(manual && i > 0 && i + 1 < points.size());
    layout_->SetDraggable(manual);
    GetView()->Redraw();
}

FanCurve CFanCurveContainer::GetFanCurvePoints() const {
    FanCurve curve = record_.manual;
    const std::vector<CView*>& points = layout_->Points();
    for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
        const gfx::Point design = ToDesign(points[i]);
        curve.temperatures[i] = static_cast<uint32_t>(design.x);
        curve.duties[i] = static_cast<uint32_t>(design.y);
    }
    return curve;
}

void CFanCurveContainer::MovePoints(const FanCurve& pixels) {
    const std::vector<CView*>& points = layout_->Points();
    const CView::LayoutHold hold(Content());
    for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
        Place(points[i], {static_cast<int>(pixels.temperatures[i]), static_cast<int>(pixels.duties[i])});
    }
    GetView()->Redraw();
}

void CFanCurveContainer::SaveCurvePoints() {
    record_.manual = GetFanCurvePoints();
    record_.stopEnabled = stopEnabled_;
    record_.driveType = driveType_;
    if (mode_ == FanProfileKind::Manual) modified_ = false;
}

void CFanCurveContainer::RestoreCurvePoints() {
    if (mode_ != FanProfileKind::Manual) return;
    MovePoints(record_.manual);
    SaveCurvePoints();
}

void CFanCurveContainer::PointerUp(const PointerEvent&) {
    layout_->Follow();  // the last move may have come with the release
    HideTip();
    GetView()->Redraw();
    modified_ = true;
    if (GetUserData()) Send({WidgetEvent::Activated});
}

void CFanCurveContainer::Notify(NotifyCode code) {
    Post(code);
}

void CFanCurveContainer::ShowCurvePointTooltip(CView* point) const {
    CWidget* widget = CWidget::Of(point);
    CToolTip* tip = CApplication::GetInstance().GetToolTip();
    if (!tip || !tipText_ || !widget || !widget->GetDragTracker().IsActive()) return;
    const CApplication& application = CApplication::GetInstance();
    const gfx::Point pointer = CGuiState::GetInstance().GetPointerPosition();
    if (pointer.x + ScaleX(kTipRoom.x) >= application.GetScreenWidth() ||
        pointer.y + ScaleY(kTipRoom.y) >= application.GetScreenHeight()) {
        HideTip();
        return;
    }
    const gfx::Point design = ToDesign(point);
    CView* view = tip->GetView();
    view->SetPosition(pointer.x + ScaleX(kTipOffset.x), pointer.y + ScaleY(kTipOffset.y));
    view->SetSize(ScaleX(kTipSize.x), ScaleY(kTipSize.y));
    view->SetVisible(true);
    view->BringToFront();
    tip->SetText(tipText_(CurveTemperatureAt(design.x), CurveDutyPercentAt(design.y)));
}

void CFanCurveContainer::HideTip() const {
    CToolTip* tip = CApplication::GetInstance().GetToolTip();
    if (!tip || !tip->GetView()->IsVisible()) return;
    CView* view = tip->GetView();
    view->SetVisible(false);
    view->SendToBack();
    view->Redraw();
}

void CFanCurveContainer::Draw(gfx::Canvas& canvas) {
    DrawWidgetFrame(canvas);
    if (layout_->Points().empty()) return;
    if (mode_ != FanProfileKind::Manual) {
        if (const FanCurve* preset = record_.CurveOf(mode_)) DrawCurve(canvas, *preset, kPresetColour, false);
        return;
    }
    DrawCurve(canvas, record_.manual, kSavedColour, true);
    DrawCurve(canvas, GetFanCurvePoints(), kLiveColour, true);
}

// A preset rises from the axis to its first point; the user curve starts at point 1, from the axis where the fan may
// stop, and runs level after the last point.
void CFanCurveContainer::DrawCurve(gfx::Canvas& canvas, const FanCurve& curve, Colour colour, bool fromPointOne) const {
    const int left = plotOffset_.x, top = plotOffset_.y;
    const int bottom = Content()->GetHeight() - top;
    const auto at = [&](size_t i) {
        const gfx::Point screen =
            ToScreen({static_cast<int>(curve.temperatures[i]), static_cast<int>(curve.duties[i])});
        return gfx::PointF(left + screen.x, top + screen.y);
    };
    std::vector<gfx::PointF> points{{left, bottom}};
    if (fromPointOne) {
        points.push_back(stopEnabled_ ? gfx::PointF(at(1).x, bottom) : gfx::PointF(left, at(1).y));
        points.push_back(at(1));
    } else {
        points.push_back({left, at(0).y});
    }
    for (size_t i = fromPointOne ? 1 : 0; i < kFanCurvePoints; ++i) points.push_back(at(i));
    points.push_back({GetView()->GetWidth() - left, at(kFanCurvePoints - 1).y});
    canvas.DrawPolyline(points, {.colour = colour, .style = gfx::PaintStyle::Stroke, .strokeWidth = kStroke});
}

}  // namespace foyer
