#include "gui/widgets/containers/horizontal_list.h"

namespace foyer {

CHorizontalListContainer::CHorizontalListContainer(CView* parent)
    : CListContainer(parent, Axis::Horizontal, DragAxes::Horizontal),
      items_(MakeRef<CDeferredStackLayout>(Axis::Horizontal)) {
    SetKindKey(kKind);
    Panel()->SetLayout(items_);
}

void CHorizontalListContainer::ApplyProperties(const PropertyList& list) {
    CListContainer::ApplyProperties(list);
    list.Read(PropertyId::ActivateOnMove, activateOnMove_);
    list.Read(PropertyId::NoWrap, noWrap_);
    items_->SetStartOffset(ScaleX(Layout().startOffset));
    items_->SetSpacing(ScaleX(Layout().spacing));
    Panel()->Relayout();
}

bool CHorizontalListContainer::Command(UiActionCode action) {
    switch (action) {
    case UiActionCode::Left:
    case UiActionCode::Up: return MoveFocus(Direction::Backward);
    case UiActionCode::Right:
    case UiActionCode::Down: return MoveFocus(Direction::Forward);
    case UiActionCode::Home:
    case UiActionCode::End: return FocusEndOfGroup(action);
    default: return false;
    }
}

void CHorizontalListContainer::Notify(NotifyCode code) {
    switch (code) {
    case NotifyCode::Left: MoveFocus(Direction::Backward); break;
    case NotifyCode::Right: MoveFocus(Direction::Forward); break;
    case NotifyCode::FocusGained: LinkFocusAndSelect(); break;
    default: Post(code); break;
    }
}

bool CHorizontalListContainer::MoveFocus(Direction direction) {
    const Ref protect(this);  // a tab may rebuild the page
    const Ref<CView> item = noWrap_ ? FindNeighbour(direction) : FindNeighbourWrapping(direction);
    if (!RevealAndFocus(item.Get(), direction, Motion::Glide)) {
        if (noWrap_ && direction == Direction::Backward) Post(NotifyCode::Left);
        return false;
    }
    if (activateOnMove_) item->Command(UiActionCode::Select);
    return true;
}

}  // namespace foyer
