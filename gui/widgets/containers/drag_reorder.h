// Containers whose items the user rearranges by dragging.
#pragma once

#include "gui/widgets/containers/list_container.h"
#include "gui/widgets/layouts/drag_layout.h"

namespace foyer {

// Tiles in rows that wrap. After a drop the focus order follows them from left to right.
class CDragReorderContainer final : public CPanelContainer {
public:
    static constexpr KindKey kKind{"CDragReorderContainer"};

    explicit CDragReorderContainer(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void PointerUp(const PointerEvent& event) override;
    bool Command(UiActionCode action) override;

private:
    void WidgetAdded(CWidget& child) override;
    void CommitDragOrder();

    Ref<CDragLayout> tiles_;
};

// A row or a column that scrolls. Each release inside it reports Activated, with the items' ids as an ItemOrder.
class CDragReorderListContainer final : public CListContainer {
public:
    static constexpr KindKey kKind{"CDragReorderListContainer"};

    explicit CDragReorderListContainer(CView* parent);

    // An ItemOrder arranges the items by their ids; unlisted ones follow. While no item has an id, it gives them theirs
    // instead, in the order in which they were added. An item keeps its id wherever it is dragged; one without an id
    // is left out of the reports.
    void SetValue(SettingValue value) override;
    ItemOrder GetOrder() const;
    // Lays the items out and scrolls back to the start.
    void ResetLayout();

    void ApplyProperties(const PropertyList& list) override;
    void WidthChanged() override { FitSide(Axis::Horizontal); }
    void HeightChanged() override { FitSide(Axis::Vertical); }
    void PointerUp(const PointerEvent& event) override;
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override;

private:
    void WidgetAdded(CWidget& child) override;
    void FitSide(Axis side);
    void CommitOrder();

    Ref<CDragScrollLayout> items_;
    CDeferredHandler fitLength_;
};

}  // namespace foyer
