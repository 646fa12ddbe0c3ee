/*
 * Drives a small tree of nodes inside a list by keys, clicks and notifications, and checks which
 * rows show, where they stand and who has the focus. A collapsed node takes its descendants out of
 * both the layout and the key order, so the list's height and the next focus depend on the same
 * expanded state. The tests share one tree, built anew for each of them with its nodes collapsed.
 */
#include "gui/widgets/containers/tree_node.h"

#include "gui/widgets/containers/vertical_list.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using testing::SizeIs;

constexpr int kRow = CTreeNodeContainer::kHeaderHeight;

// In a list that shows four rows.
class Tree : public ControlTest {
protected:
    Tree() {
        // A disabled node takes up no row: fully expanded, the tree is six rows high although it
        // has seven nodes.
        hidden_->SetState(WidgetState::Disabled);
        Rest();
    }

    CTreeNodeContainer* Node(CWidget* parent, const char16_t* title, bool expandable = false) {
        auto* node = Make<CTreeNodeContainer>(
            parent, {Width(445), FitHeight(), FontSize(14), Focusable(), Expandable(expandable)});
        node->SetValueType(SettingValueType::Text);
        node->SetValue(title);
        return node;
    }

    void NotifyAll(NotifyCode code) {
        // Sends the code through the whole tree under the list, then waits until the new heights
        // are laid out.
        list_->GetContentView()->NotifyTree(code);
        Rest();
    }

    // Each node is created under one declared above it, so these members must stay in this order.
    CVerticalListContainer* list_ = Make<CVerticalListContainer>(nullptr, {Size(460, 4 * kRow)});
    CTreeNodeContainer* advanced_ = Node(list_, u"Advanced", true);
    CTreeNodeContainer* cpu_ = Node(advanced_, u"CPU", true);
    CTreeNodeContainer* cores_ = Node(cpu_, u"Cores");
    CTreeNodeContainer* ratio_ = Node(cpu_, u"Ratio");
    CTreeNodeContainer* hidden_ = Node(advanced_, u"Hidden");
    CTreeNodeContainer* boot_ = Node(list_, u"Boot");
    CTreeNodeContainer* exit_ = Node(list_, u"Exit");
};

TEST_F(Tree, KeysWalkWhatShowsAndKeepItInView) {
    Focus(advanced_);
    Take(WidgetEvent::RowFocus);
    EXPECT_EQ(HitScan(SCAN_DOWN), boot_);
    EXPECT_THAT(Arguments(WidgetEvent::RowFocus), testing::ElementsAre(-1)) << "entered, never reported as left";
    EXPECT_EQ(boot_->GetView()->GetAbsY(), kRow);
    HitScan(SCAN_UP);
    HitScan(SCAN_RIGHT);
    EXPECT_EQ(HitScan(SCAN_DOWN), cpu_);
    HitScan(SCAN_RIGHT);
    // Opening both levels gives six rows. Down passes over the disabled node, and on the last row
    // it changes nothing, hence exit_ twice.
    for (const CWidget* next : {cores_, ratio_, boot_, exit_, exit_}) EXPECT_EQ(HitScan(SCAN_DOWN), next);
    // The list shows four rows, so the sixth can only be the bottom one once the list has scrolled
    // by two.
    EXPECT_EQ(exit_->GetView()->GetAbsY(), 3 * kRow);
    EXPECT_EQ(cores_->GetView()->GetAbsX(), 40);
    for (const CWidget* next : {boot_, ratio_, cores_, cpu_, advanced_}) EXPECT_EQ(HitScan(SCAN_UP), next);
    EXPECT_EQ(advanced_->GetView()->GetAbsY(), 0);

    // Paging moves by what fits in the list, which here is enough to get from one end of the six
    // rows to the other.
    EXPECT_EQ(HitScan(SCAN_PAGE_DOWN), exit_);
    EXPECT_EQ(HitScan(SCAN_PAGE_UP), advanced_);
}

TEST_F(Tree, CollapsingAllBringsTheFocusBackIntoSight) {
    NotifyAll(NotifyCode::Expand);
    EXPECT_EQ(list_->GetContentView()->GetHeight(), 6 * kRow);
    Focus(ratio_);
    NotifyAll(NotifyCode::Collapse);
    EXPECT_EQ(list_->GetContentView()->GetHeight(), 3 * kRow);
    // The focused node and its parent have both disappeared, so the focus climbs to the nearest
    // ancestor that still shows.
    EXPECT_EQ(Focused(), advanced_);
}

TEST_F(Tree, ClicksToggleAtTheArrowAndActivateAtTheIcon) {
    // The arrow's area ends at x = 20: one pixel further right the click doesn't toggle the node.
    ClickAt({21, 10});
    EXPECT_FALSE(advanced_->IsExpanded());
    ClickAt({20, 10});
    EXPECT_TRUE(advanced_->IsExpanded());
    EXPECT_THAT(Take(WidgetEvent::Activated), SizeIs(0));

    // The opened child gets its place at the next layout, so the click on the second row has to
    // wait for it.
    Rest();
    ClickAt({430, kRow + 10});
    EXPECT_EQ(Take(WidgetEvent::Activated).at(0).sender, cpu_);
}

TEST_F(Tree, TheAlignmentsPlaceTheHeaderInItsRow) {
    auto* node = Make<CTreeNodeContainer>(nullptr, {Width(445), FitHeight(), TextAlign(TextPlacement::Centre)});
    node->SetValueType(SettingValueType::Text);
    node->SetValue(u"Centred");
    Rest();
    const CView* header = node->GetContentView()->GetFirstChild();
    EXPECT_EQ(header->GetX(), (header->GetParent()->GetWidth() - header->GetWidth()) / 2);
}

TEST_F(Tree, RelinkingKeepsTheHeaderFirst) {
    CView* panel = advanced_->GetContentView();
    const CView* header = panel->GetFirstChild();
    hidden_->GetView()->RemoveFromParent();
    // This puts the child in front of the header in the panel's order, which restoring must undo.
    cpu_->GetView()->SendToBack();
    cpu_->Notify(NotifyCode::RestoreOrder);
    EXPECT_EQ(panel->GetFirstChild(), header);
    // The header and cpu_ remain. The node removed above must not be linked in again.
    EXPECT_THAT(panel->Children(), SizeIs(2));
}

}  // namespace
}  // namespace foyer::test
