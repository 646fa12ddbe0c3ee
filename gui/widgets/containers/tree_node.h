// CTreeNodeContainer: a row of a collapsible tree in a vertical list. Below its header stand its child nodes, indented;
// a leaf is a node that is not expandable. NotifyTree() with Expand or Collapse opens or closes a whole tree.
#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/stack_layout.h"

namespace foyer {

class CVerticalListContainer;

class CTreeNodeContainer final : public CPanelContainer {
public:
    static constexpr KindKey kKind{"CTreeNodeContainer"};
    static constexpr int kHeaderHeight = 23;

    explicit CTreeNodeContainer(CView* parent);

    bool IsExpanded() const { return expanded_; }
    void ExpandTreeNode() { ShowChildren(true); }
    void CollapseTreeNode() { ShowChildren(false); }

    // With FitHeight the node takes the height of what it shows, when the update queue is flushed.
    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    // Collapses the node. One that is disabled is hidden too.
    void SetState(WidgetState state) override;
    // Reports Activated with kIconAction.
    void Activate() override { ActivateTreeNode(); }
    void ActivateTreeNode();
    void UpdateAppearance() override;

    void Click(const PointerEvent& event) override;
    void PointerEnter(const PointerEvent& event) override;
    void PointerLeave(const PointerEvent& event) override;
    bool Command(UiActionCode action) override;
    // Also reports RowFocus with kMainAction, on which the favourites page shows the question's help.
    void FocusGained() override;
    void FocusLost() override;
    void WidthChanged() override;
    void Notify(NotifyCode code) override;

private:
    static CTreeNodeContainer* FirstNodeFrom(CView* view, Direction direction);
    CTreeNodeContainer* OpenChild(Direction direction) const;
    CTreeNodeContainer* FindNextTreeItem();
    CTreeNodeContainer* FindPrevTreeItem();
    CTreeNodeContainer* FindParentTreeNode() const { return FindAncestor<CTreeNodeContainer>(); }
    CVerticalListContainer* FindParentVerticalList() const { return FindAncestor<CVerticalListContainer>(); }
    template <typename Widget>
    Widget* FindAncestor() const;

    void Show(bool shown);
    void ShowChildren(bool expanded);
    void MoveFocus(Direction direction);
    void MoveByPage(Direction direction);
    // Brings the header into the list's view.
    void ScrollIntoView();
    void ReturnToTop();
    void ShowPicture(CView* view, uint16_t id);

    // Views and not drawing, since an open node can be many screens tall.
    CView* highlight_;
    CView* arrow_;
    CView* icon_;
    Ref<CStackLayout> rows_;
    CLabel* header_;

    bool expandable_ = false;
    bool expanded_ = false;
    bool inIconZone_ = false;
    uint16_t collapsedArrowId_ = 0, expandedArrowId_ = 0, iconId_ = 0, hotIconId_ = 0;
    CDeferredHandler fitHeight_;
};

}  // namespace foyer
