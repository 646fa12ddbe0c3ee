// CListContainer: items in a row or a column that scrolls, and keeps the one with the focus in view.
#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/containers/scroll_view.h"

namespace foyer {

class CListContainer : public CContainer {
public:
    // The item panel, whose position is the scroll position. Its layout runs when the update queue is flushed.
    CView* GetContentView() const override { return panel_; }
    CScrollView* GetScrollView() const { return scrollView_; }
    void ScrollTo(gfx::Point position);

    void WidthChanged() override;
    void HeightChanged() override;

protected:
    CListContainer(CView* parent, Axis axis, DragAxes dragAxes);

    CView* Panel() const { return panel_; }
    // The viewport follows the content view, and so does the panel across the list's axis.
    void FitViewport(Axis side);
    // The room that is kept beyond an item that was scrolled into view.
    int ScrollMargin() const { return ScaleAlong(axis_, Layout().spacing); }

    // Scrolls the item that holds `view` into view, or `view` alone when the item is too long for that.
    void Reveal(const CView* view, Direction direction, Motion motion);
    // False for a null view.
    bool RevealAndFocus(CView* view, Direction direction, Motion motion);
    // Home and End of the lists that hand them to the whole page's focus order.
    bool FocusEndOfGroup(UiActionCode key);

    Axis axis_;

private:
    CScrollView* scrollView_;
    CView* panel_;
};

}  // namespace foyer
