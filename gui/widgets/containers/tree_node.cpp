#include "gui/widgets/containers/tree_node.h"

#include "gui/input/focus_group.h"
#include "gui/text/label.h"
#include "gui/widgets/containers/vertical_list.h"

namespace foyer {
namespace {

constexpr int kIndent = 20;  // also the width of the arrow's column
constexpr int kFontSize = 20;
constexpr int kIconFromRight = 5;
constexpr Colour kFocusHighlight = 0x55FFFFFF;
constexpr Colour kHoverHighlight = 0x33FFFFFF;

// From the header's top right corner: where the icon turns hot, and where a click counts as one on the icon.
constexpr gfx::Rect kIconZone{-14, 7, -4, 22};
constexpr gfx::Rect kIconClickZone{-22, 1, 1, 24};

CTreeNodeContainer* NodeOf(const CView* view) {
    return view->GetListener() ? view->GetListener()->As<CTreeNodeContainer>() : nullptr;
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CPanelContainer(parent),
      highlight_(Content()->AddView()),
      arrow_(Content()->AddView()),
      icon_(Content()->AddView()),
      rows_(MakeRef<CStackLayout>(Axis::Vertical)),
      fitHeight_([this] {
          if (Fit().height) FitHeightTo(rows_->PaddedLength());
      }) {
    SetKindKey(kKind);
    highlight_->SendToBack();
    highlight_->SetHeight(kHeaderHeight);
    rows_->SetIndent(kIndent);
    Panel()->SetLayout(rows_);
    Panel()->AddEventHandler(fitHeight_, kViewLaidOut);

    header_ = Panel()->Add<CLabel>();
    header_->SetFontSize(ScaleY(kFontSize));
    header_->SetMultiLine(false);
    header_->GetView()->SetForegroundColour(gfx::kWhite);
    header_->GetView()->SetAutoWidth(true);
    header_->GetView()->SetHeight(kHeaderHeight);
}

void CTreeNodeContainer::ApplyProperties(const PropertyList& list) {
    // The normal picture's package is that of the arrows and icons; the node has no backdrop.
    ApplyWidgetProperties(list);
    list.Read(PropertyId::Expandable, expandable_);
    list.Read(PropertyId::CollapsedArrowId, collapsedArrowId_);
    list.Read(PropertyId::ExpandedArrowId, expandedArrowId_);
    list.Read(PropertyId::TreeIconId, iconId_);
    list.Read(PropertyId::HotTreeIconId, hotIconId_);

    ApplyFont(header_);
    header_->GetView()->SetAutoSize(Fit().size);
    CView* header = header_->GetView();
    const auto across = list.Get<Alignment>(PropertyId::TextAlign);
    const auto down = list.Get<Alignment>(PropertyId::TextAlignVertical);
    if (across || down) header->SetExcludedFromLayout(true);  // the alignments place it instead
    if (across) header->SetHorizontalAlignment(*across);
    if (down) header->SetVerticalAlignment(*down);

    rows_->SetIndent(ScaleX(Layout().leftMargin) + kIndent);
    rows_->SetStartOffset(ScaleY(Layout().topMargin));
    rows_->SetSpacing(ScaleY(Layout().rowSpacing));
    Panel()->Relayout();
    UpdateAppearance();
}

void CTreeNodeContainer::WidthChanged() {
    const CView* parent = GetView()->GetParent();
    const int width = std::max(0, (parent ? parent : GetView())->GetWidth() - kIndent);
    for (CView* view : {Content(), Panel(), highlight_}) SetLength(view, Axis::Horizontal, width);
}

void CTreeNodeContainer::SetValue(SettingValue value) {
    CPanelContainer::SetValue(std::move(value));
    if (const auto text = ValueText()) header_->SetText(*text);
}

void CTreeNodeContainer::SetState(WidgetState state) {
    CPanelContainer::SetState(state);
    const CTreeNodeContainer* parent = FindParentTreeNode();
    Show(!parent || parent->expanded_);
    CollapseTreeNode();
}

void CTreeNodeContainer::Show(bool shown) {
    shown = shown && IsEnabled();
    if (shown != GetView()->IsVisible()) GetView()->SetVisible(shown);
}

void CTreeNodeContainer::ShowChildren(bool expanded) {
    expanded_ = expanded;
    const CView::LayoutHold hold(Panel());
    for (const CView* row : rows_->Items()) {
        if (CTreeNodeContainer* child = NodeOf(row)) child->Show(expanded);
    }
    UpdateAppearance();
}

void CTreeNodeContainer::UpdateAppearance() {
    const Colour highlight = focused_ ? kFocusHighlight : hovered_ ? kHoverHighlight : gfx::kTransparent;
    if (highlight != highlight_->GetBackgroundColour()) highlight_->SetBackgroundColour(highlight);

    ShowPicture(arrow_, !expandable_ ? 0 : expanded_ ? expandedArrowId_ : collapsedArrowId_);
    const bool hasIcon = hovered_ && iconId_ != 0 && hotIconId_ != 0;
    ShowPicture(icon_, !hasIcon ? 0 : inIconZone_ ? hotIconId_ : iconId_);
    MoveAlong(Axis::Horizontal, icon_, Content()->GetWidth() - kIconFromRight - icon_->GetWidth());
}

// At its own size, in the middle of the header's height. Id 0 hides the view.
void CTreeNodeContainer::ShowPicture(CView* view, uint16_t id) {
    const bool shown = WidgetImage{.packaged = {id, Looks().face[Look::Normal].packaged.resource}}.ShowOn(view);
    if (shown != view->IsVisible()) view->SetVisible(shown);
    if (!shown || !view->GetImage()) return;
    SetLength(view, Axis::Horizontal, view->GetImage()->Width());
    SetLength(view, Axis::Vertical, view->GetImage()->Height());
    MoveAlong(Axis::Vertical, view, kHeaderHeight / 2 - view->GetHeight() / 2);
}

void CTreeNodeContainer::ActivateTreeNode() {
    Report({.event = WidgetEvent::Activated, .argument = kIconAction});
}

void CTreeNodeContainer::Click(const PointerEvent& event) {
    if (event.x <= kIndent) {
        if (expandable_) ShowChildren(!expanded_);
    } else if (kIconClickZone.Contains(gfx::Point{event.x - Content()->GetWidth(), event.y})) {
        ActivateTreeNode();
    }
}

void CTreeNodeContainer::PointerEnter(const PointerEvent& event) {
    const bool inIconZone = kIconZone.Contains(gfx::Point{event.x - Content()->GetWidth(), event.y});
    if (!IsEnabled() || (hovered_ && inIconZone == inIconZone_)) return;
    inIconZone_ = inIconZone;
    CPanelContainer::PointerEnter(event);
    UpdateAppearance();
}

void CTreeNodeContainer::PointerLeave(const PointerEvent& event) {
    inIconZone_ = false;
    CPanelContainer::PointerLeave(event);
    UpdateAppearance();
}

void CTreeNodeContainer::FocusGained() {
    GetView()->SetFocusLink(nullptr);  // the chain ends here, and not at the child that had the focus last
    CPanelContainer::FocusGained();
    ScrollIntoView();
    UpdateAppearance();
    Report({WidgetEvent::RowFocus});
}

void CTreeNodeContainer::FocusLost() {
    CPanelContainer::FocusLost();
    UpdateAppearance();
}

void CTreeNodeContainer::ScrollIntoView() {
    CVerticalListContainer* list = FindParentVerticalList();
    if (!list) return;
    CUpdateQueue::GetInstance().Flush();
    list->RevealArea(highlight_->GetBounds());
}

bool CTreeNodeContainer::Command(UiActionCode action) {
    switch (action) {
    case UiActionCode::Left:
    case UiActionCode::Right:
        if (!expandable_) return CWidget::Command(action);
        ShowChildren(action == UiActionCode::Right);
        return true;
    case UiActionCode::Up: MoveFocus(Direction::Backward); return true;
    case UiActionCode::Down: MoveFocus(Direction::Forward); return true;
    case UiActionCode::PageUp: MoveByPage(Direction::Backward); return true;
    case UiActionCode::PageDown: MoveByPage(Direction::Forward); return true;
    case UiActionCode::Next: Post(NotifyCode::Tab); return true;
    case UiActionCode::Select: ActivateTreeNode(); return true;
    default: return false;
    }
}

void CTreeNodeContainer::Notify(NotifyCode code) {
    switch (code) {
    case NotifyCode::RestoreOrder: RestoreSiblingOrder(); break;
    case NotifyCode::Up: MoveFocus(Direction::Backward); break;
    case NotifyCode::Down: MoveFocus(Direction::Forward); break;
    case NotifyCode::RevealFocus:
    case NotifyCode::Tab: Post(code); break;
    case NotifyCode::Collapse:
    case NotifyCode::Expand:
        ReturnToTop();
        ShowChildren(code == NotifyCode::Expand);
        break;
    case NotifyCode::FocusGained: LinkFocus(); break;
    default: break;
    }
}

// When the whole tree opens or closes, its first node comes into view. It takes the focus from the others, which may be
// about to vanish.
void CTreeNodeContainer::ReturnToTop() {
    const CView* tree = GetView()->GetParent();
    if (!tree || FindParentTreeNode() || FirstNodeFrom(tree->GetFirstChild(), Direction::Forward) != this) return;
    const CView* focus = FocusGroup().GetFocus();
    if (focus && focus->IsWithin(tree)) Focus(GetView());
    ScrollIntoView();
}

void CTreeNodeContainer::MoveFocus(Direction direction) {
    if (const CTreeNodeContainer* node = direction == Direction::Forward ? FindNextTreeItem() : FindPrevTreeItem()) {
        Focus(node->GetView());
    }
}

// Walks the focus on until the list has scrolled by its height, or as far as it can.
void CTreeNodeContainer::MoveByPage(Direction direction) {
    const Ref<CVerticalListContainer> list = FindParentVerticalList();
    if (!list) return;
    CUpdateQueue::GetInstance().Flush();
    const CView* panel = list->GetContentView();
    const int page = list->GetScrollView()->GetView()->GetHeight();
    const bool forward = direction == Direction::Forward;
    const int start = panel->GetY();
    const int distance = std::min(page, forward ? panel->GetHeight() + start - page : -start);

    Ref<CTreeNodeContainer> node = this;
    while ((forward ? start - panel->GetY() : panel->GetY() - start) < distance) {
        node = forward ? node->FindNextTreeItem() : node->FindPrevTreeItem();
        if (!node) return;
        Focus(node->GetView());
    }
}

// The first node that shows, from `view` on through its siblings.
CTreeNodeContainer* CTreeNodeContainer::FirstNodeFrom(CView* view, Direction direction) {
    for (; view; view = direction == Direction::Forward ? view->GetNextSibling() : view->GetPreviousSibling()) {
        CTreeNodeContainer* node = NodeOf(view);
        if (node && node->IsEnabled() && view->IsVisible()) return node;
    }
    return nullptr;
}

// The first or, going backward, the last child that shows.
CTreeNodeContainer* CTreeNodeContainer::OpenChild(Direction direction) const {
    if (!expanded_ || !expandable_) return nullptr;
    return FirstNodeFrom(direction == Direction::Forward ? Panel()->GetFirstChild() : Panel()->GetLastChild(),
                         direction);
}

CTreeNodeContainer* CTreeNodeContainer::FindNextTreeItem() {
    CTreeNodeContainer* next = OpenChild(Direction::Forward);
    for (const CTreeNodeContainer* node = this; node && !next; node = node->FindParentTreeNode()) {
        next = FirstNodeFrom(node->GetView()->GetNextSibling(), Direction::Forward);
    }
    return next;
}

CTreeNodeContainer* CTreeNodeContainer::FindPrevTreeItem() {
    CTreeNodeContainer* previous = FirstNodeFrom(GetView()->GetPreviousSibling(), Direction::Backward);
    if (!previous) return FindParentTreeNode();
    while (CTreeNodeContainer* last = previous->OpenChild(Direction::Backward)) previous = last;
    return previous;
}

template <typename Widget>
Widget* CTreeNodeContainer::FindAncestor() const {
    for (CWidget* widget = ParentWidget(); widget; widget = widget->ParentWidget()) {
        if (Widget* found = widget->As<Widget>()) return found;
    }
    return nullptr;
}

}  // namespace foyer
