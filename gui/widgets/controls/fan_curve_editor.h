// CFanCurveContainer: a fan's curve on a graph, with the points that the user drags in manual mode. The record it is
// given holds pixels: x for temperatures and y for duties, of a graph 495 x 246 design pixels large, which the editor
// stretches to the screen. In manual mode the saved user curve is drawn in grey and the live points in red; otherwise
// the preset of the mode. A focused point also moves with the arrow keys.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foyer/fan_curve.h"
#include "gui/view/layout.h"
#include "gui/view/update_queue.h"
#include "gui/widgets/widget.h"

namespace foyer {

// Keeps dragged points in order: the editable ones at least 5 degrees apart and between the fixed ends, and the duty
// never falling from left to right. The points are the panel's children, in the order of their adding.
class CCurvePointLayout final : public CLayout {
public:
    static constexpr size_t kMaxPoints = 11;

    CCurvePointLayout();

    void Layout(CView*) override {}
    void ItemAdded(CView* view, CView* child) override;
    void ItemRemoved(CView* view, CView* child) override;

    void SetDraggable(bool draggable) { draggable_ = draggable; }
    bool IsDraggable() const { return draggable_; }
    const std::vector<CView*>& Points() const { return points_; }
    // Both rules for the point that is being dragged, which is the topmost.
    void Follow();
    // After the rules have run; the editor shows the dragged point's tooltip.
    void OnFollowed(std::function<void(CView*)> followed) { followed_ = std::move(followed); }

private:
    void KeepTemperature(CView* dragged, size_t index);
    void KeepDuty(CView* dragged, size_t index);
    CView* Dragged() const;

    CView* owner_ = nullptr;
    std::vector<CView*> points_;
    bool draggable_ = true;
    CDeferredHandler temperature_;
    CDeferredHandler duty_;
    std::function<void(CView*)> followed_;
};

class CFanCurveContainer final : public CWidget {
public:
    static constexpr KindKey kKind{"CFanCurveContainer"};
    static constexpr int kGraphWidth = 495;
    static constexpr int kGraphHeight = 246;

    explicit CFanCurveContainer(CView* parent);

    // Manual mode shows points 1 to 3 and lets them be dragged; the others show the mode's preset.
    void SetFanCurveMode(FanProfileKind mode);
    FanProfileKind Mode() const { return mode_; }
    // The live positions in design pixels: x of each point as temperatures, y as duties.
    FanCurve GetFanCurvePoints() const;
    void MovePoints(const FanCurve& pixels);
    // The live points become the saved curve; in manual mode the edit is no longer pending.
    void SaveCurvePoints();
    // In manual mode only: back to the saved curve.
    void RestoreCurvePoints();

    const FanCurveRecord& Record() const { return record_; }
    void SetRecord(const FanCurveRecord& pixels);
    bool StopEnabled() const { return stopEnabled_; }
    void SetStopEnabled(bool enabled);
    uint32_t DriveType() const { return driveType_; }
    void SetDriveType(uint32_t driveType) { driveType_ = driveType; }
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }

    // The text of the tooltip beside a dragged point, from its temperature and duty percent.
    using TipText = std::function<std::u16string(int temperature, int dutyPercent)>;
    void SetTipText(TipText text) { tipText_ = std::move(text); }

    void ApplyProperties(const PropertyList& list) override;
    void Draw(gfx::Canvas& canvas) override;
    // The end of a drag: reported as Activated.
    void PointerUp(const PointerEvent& event) override;
    CView* GetContentView() const override { return Content(); }
    // Every code goes on to the page: the points move only with the mouse.
    void Notify(NotifyCode code) override;

private:
    // A point's widget comes to its view after the layout has seen the view.
    void WidgetAdded(CWidget& point) override;
    void DrawCurve(gfx::Canvas& canvas, const FanCurve& curve, Colour colour, bool fromPointOne) const;
    void ShowCurvePointTooltip(CView* point) const;
    void HideTip() const;
    // Between the design pixels of the record and the screen's. A point keeps the design position it was put at for as
    // long as it stays there, so that stretching does not change a stored curve.
    gfx::Point ToScreen(gfx::Point design) const;
    gfx::Point ToDesign(const CView* point) const;
    void Place(CView* point, gfx::Point design);

    Ref<CCurvePointLayout> layout_;
    std::array<gfx::Point, CCurvePointLayout::kMaxPoints> placed_{};
    TipText tipText_;
    gfx::Point plotOffset_;
    FanCurveRecord record_{};
    FanProfileKind mode_ = FanProfileKind::Manual;
    bool stopEnabled_ = false;
    uint32_t driveType_ = 0;
    bool modified_ = false;
};

// Between the graph's pixels and degrees or duty percent, rounded.
int CurveTemperatureAt(int x);
int CurvePixelOf(int temperature);
int CurveDutyPercentAt(int y);
int CurvePixelOfPercent(int percent);

}  // namespace foyer
