#include "gui/widgets/containers/scroll_view.h"

#include "gui/gui_state.h"
#include "gui/widgets/widget.h"

namespace foyer {
namespace {

constexpr int kThumbFromRight = 10;
constexpr int kThumbWidth = 3;

}  // namespace

CScrollView::CScrollView(CView* parent, DragAxes orientation)
    : CControl(parent), model_(orientation), thumb_(GetView()->AddView()), update_([this] {
          UpdateLimits();
          PlaceThumb();
      }) {
    GetView()->SetClipChildren(true);
    GetView()->SetPointerTarget(true);
    thumb_->SetBackgroundColour(gfx::kWhite);
}

void CScrollView::SetContent(CView* content) {
    model_.drag.view = content;
    thumb_->BringToFront();
    content->AddEventHandler(update_, kViewYChanged | kViewWidthChanged | kViewHeightChanged);
    update_.MarkPending();
}

void CScrollView::UpdateLimits() {
    CView* content = GetContent();
    if (!content) return;
    const DragLimits before = model_.drag.limits;
    const DragLimits limits{.minX = std::min(0, GetView()->GetWidth() - content->GetWidth()),
                            .minY = std::min(0, GetView()->GetHeight() - content->GetHeight()),
                            .maxX = 0,
                            .maxY = 0};
    model_.drag.limits = limits;

    // Content that has shrunk must not stay scrolled out of sight.
    gfx::Point position = PositionOf(content);
    if (limits.minX > before.minX) position.x = std::max(position.x, *limits.minX);
    if (limits.minY > before.minY) position.y = std::max(position.y, *limits.minY);
    MoveTo(content, position);
}

gfx::Rect CScrollView::ThumbArea() const {
    const CView* content = GetContent();
    const int shown = GetView()->GetHeight();
    if (model_.drag.axes != DragAxes::Vertical || !content || shown <= 0 || content->GetHeight() <= shown) return {};

    const auto toTrack = [&](int length) { return static_cast<int>(int64_t{length} * shown / content->GetHeight()); };
    const int length = shown - toTrack(content->GetHeight() - shown);
    const int top = std::clamp(toTrack(-content->GetY()), 0, shown - length);
    return gfx::Rect::FromSize(GetView()->GetWidth() - kThumbFromRight, top, kThumbWidth, length);
}

void CScrollView::PlaceThumb() {
    const gfx::Rect area = ThumbArea();
    MoveTo(thumb_, area.Origin());
    SetLength(thumb_, Axis::Horizontal, area.Width());
    SetLength(thumb_, Axis::Vertical, area.Height());
}

void CScrollView::PointerDown(const PointerEvent&) {
    // The event's own position is relative to the row that was hit.
    const gfx::Point at = CGuiState::GetInstance().GetPointerPosition() - GetView()->GetBounds().Origin();
    const gfx::Rect thumb = ThumbArea();
    model_.drag.mirroredVertical = at.x > thumb.left && at.x <= thumb.right && at.y > thumb.top && at.y <= thumb.bottom;
    model_.Begin();
}

void CScrollView::PointerUp(const PointerEvent& event) {
    model_.End();
    CControl::PointerUp(event);
}

void CScrollView::Notify(NotifyCode code) {
    if (NavigationKeyOf(code) || code == NotifyCode::RestoreOrder || code == NotifyCode::RevealFocus ||
        code == NotifyCode::FocusGained || code == NotifyCode::FocusLost) {
        GetView()->NotifyAncestor(code);
    }
}

}  // namespace foyer
