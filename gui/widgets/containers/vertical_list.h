// CVerticalListContainer: the scrolling column that holds the rows of a page.
#pragma once

#include "gui/widgets/containers/list_container.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {

class CVerticalListContainer final : public CListContainer {
public:
    static constexpr KindKey kKind{"CVerticalListContainer"};

    explicit CVerticalListContainer(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    // Up, Down, PageUp, PageDown, Home and End. Nothing wraps.
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override;

    // After a row was appended: scrolls to the end and lets the last row refresh itself, but leaves the focus alone.
    void ShowLastRow();
    // Jumps just far enough to show an area of the screen.
    void RevealArea(const gfx::Rect& area);

private:
    void MoveFocus(Direction direction);
    CView* ScrollToEnd(Direction direction);
    void PageUp();
    void PageDown();
    void ScrollByPage(int distance);
    const CView* RowAcross(int screenY) const;

    Ref<CDeferredStackLayout> rows_;
};

}  // namespace foyer
