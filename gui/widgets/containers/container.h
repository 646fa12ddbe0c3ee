// CContainer: what the widgets that hold other widgets have in common: the focus chain and the walk among siblings.
#pragma once

#include "gui/widgets/widget.h"

namespace foyer {

// Left and Up go backward; Right, Down and Tab go forward.
enum class Direction { Backward, Forward };

std::optional<Direction> DirectionOf(UiActionCode key);

// The nearest focusable view in the siblings on one side of `view`; null too for a null view.
CView* FindFocusableBeside(const CView* view, Direction direction);
// The first focusable view below `parent`, or going backward the last.
CView* FindFocusableIn(const CView* parent, Direction direction);

class CContainer : public CWidget {
public:
    using CWidget::CWidget;

    // Its children stand in its own view, unless it has a panel for them.
    CView* GetContentView() const override { return GetView(); }
    // Also shows the normal picture behind the children.
    void ApplyProperties(const PropertyList& list) override;

protected:
    virtual CView* Backdrop() const { return GetView(); }

    // The answer to NotifyCode::FocusGained. Each container on the way up remembers the child through which the focus
    // came, so that the focus links lead from the page down to the focused widget.
    void LinkFocus();
    // The same, for the containers that can mark the end of that chain as selected.
    void LinkFocusAndSelect();
    // The answer to NotifyCode::RestoreOrder.
    void RestoreSiblingOrder();

    // The focusable view on one side of the remembered child; and the same, going on from the other end.
    CView* FindNeighbour(Direction direction) const;
    CView* FindNeighbourWrapping(Direction direction) const;
    // False for a null view.
    static bool Focus(CView* view);
};

// A container whose children stand on a panel that fills its content view.
class CPanelContainer : public CContainer {
public:
    explicit CPanelContainer(CView* parent) : CContainer(parent), panel_(Content()->AddView()) {}

    CView* GetContentView() const override { return panel_; }
    void WidthChanged() override { ChildPanelWidthChanged(); }
    void HeightChanged() override { ChildPanelHeightChanged(); }

protected:
    CView* Panel() const { return panel_; }
    // The widget's own resize, and then the panel takes the content view's new length.
    void ChildPanelWidthChanged();
    void ChildPanelHeightChanged();
    // Gives the widget the height at which its content view has this one.
    void FitHeightTo(int contentHeight);

private:
    CView* panel_;
};

}  // namespace foyer
