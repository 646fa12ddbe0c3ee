// Layouts whose items the user rearranges by dragging. Each item has a slot; the one that is away from its slot is
// being dragged, and changes places with every neighbour whose middle it passes.
#pragma once

#include "gui/widgets/axis.h"
#include "gui/widgets/layouts/field_layout.h"

namespace foyer {

class CReorderLayout : public CLayout {
public:
    struct Item {
        CView* view;
        gfx::Point slot{};
        std::optional<uint16_t> id{};
    };

    void ItemAdded(CView* view, CView* child) override;
    void ItemRemoved(CView* view, CView* child) override;
    void Layout(CView* view) final;
    void Relink(CView* view) override;

    // Puts the dragged item into the slot it has reached.
    void Drop();

    // In the order of their slots, the hidden ones included.
    std::vector<Item>& Items() { return items_; }
    std::vector<CView*> Views() const;

protected:
    explicit CReorderLayout(Axis axis) : axis_(axis) {}

    virtual void AssignSlots(const CView* view) = 0;
    // The position nearest to its own that a dragged item may have.
    virtual gfx::Point Confine(const CView* view, const Item& item) const = 0;

    Axis axis_;  // along which items change places
    std::vector<Item> items_;

private:
    void TrackDraggedItem();
    bool PassNeighbour(size_t& dragged, Edge towards);

    WeakView view_;
    CDeferredHandler track_{[this] { TrackDraggedItem(); }};
};

// Tiles in rows that wrap. They change places by their x alone.
class CDragLayout final : public CReorderLayout {
public:
    CDragLayout() : CReorderLayout(Axis::Horizontal) {}

    void SetSpacing(const FlowSpacing& spacing) { spacing_ = spacing; }

private:
    void AssignSlots(const CView* view) override { FlowLayoutItems(view); }
    void FlowLayoutItems(const CView* view);
    gfx::Point Confine(const CView* view, const Item& item) const override;

    FlowSpacing spacing_;
};

// A single row or column.
class CDragScrollLayout final : public CReorderLayout {
public:
    CDragScrollLayout() : CReorderLayout(Axis::Horizontal) {}

    // The start offset is kept free at both ends.
    void Configure(Axis axis, int startOffset, int spacing);
    int ContentLength() const { return contentLength_; }

private:
    void AssignSlots(const CView*) override { StackItemsAlongAxis(); }
    void StackItemsAlongAxis();
    gfx::Point Confine(const CView* view, const Item& item) const override;

    int startOffset_ = 0;
    int spacing_ = 0;
    int contentLength_ = 0;
};

}  // namespace foyer
