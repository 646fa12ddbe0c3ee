// Layouts that put the visible children one after another along an axis.
#pragma once

#include <optional>

#include "gui/widgets/axis.h"
#include "gui/widgets/layouts/ordered_layout.h"

namespace foyer {

// After a setter, call Relayout() on the view.
class CStackLayout : public COrderedLayout {
public:
    explicit CStackLayout(Axis axis) : axis_(axis) {}

    void SetOrientation(Axis axis) { axis_ = axis; }
    void SetStartOffset(int offset) { startOffset_ = offset; }
    void SetSpacing(int spacing) { spacing_ = spacing; }
    // The children's position across the axis, which is otherwise left alone.
    void SetIndent(int indent) { indent_ = indent; }

    void Layout(CView* view) override;

    // Where the last child ended at the last layout; 0 when there was none.
    int ContentEnd() const { return contentEnd_; }
    // The same with the start offset kept free at the far end too.
    int PaddedLength() const { return contentEnd_ == 0 ? 0 : contentEnd_ + startOffset_; }

protected:
    Axis axis_;

private:
    int startOffset_ = 0;
    int spacing_ = 0;
    std::optional<int> indent_;
    int contentEnd_ = 0;
};

// For long lists: however many rows change, it lays out once, when the update queue is flushed. It also gives the view
// the length of its children, so that view needs no automatic size.
class CDeferredStackLayout final : public CStackLayout {
public:
    using CStackLayout::CStackLayout;

    void Layout(CView* view) override;

private:
    void Arrange();

    WeakView view_;
    bool arranging_ = false;
    CDeferredHandler arrange_{[this] { Arrange(); }};
};

}  // namespace foyer
