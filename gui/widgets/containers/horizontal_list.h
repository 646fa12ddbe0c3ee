// CHorizontalListContainer: a row of items that scrolls sideways; the tab bar.
#pragma once

#include "gui/widgets/containers/list_container.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {

class CHorizontalListContainer final : public CListContainer {
public:
    static constexpr KindKey kKind{"CHorizontalListContainer"};

    explicit CHorizontalListContainer(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    // The arrows, Home and End.
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override;

private:
    bool MoveFocus(Direction direction);

    Ref<CDeferredStackLayout> items_;
    bool activateOnMove_ = false;
    bool noWrap_ = false;
};

}  // namespace foyer
