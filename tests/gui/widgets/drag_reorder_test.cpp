#include "gui/widgets/containers/drag_reorder.h"

#include <numeric>

#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {
namespace {

using namespace style;

class DragReorder : public ContainerTest {
protected:
    void MakeList(const ItemOrder& ids, ListOrientation orientation = ListOrientation::Vertical) {
        list_ = Make<CDragReorderListContainer>(nullptr, {Size(700, 700), Orientation(orientation), Spacing(10)});
        items_ = MakeBoxes(list_, static_cast<int>(ids.size()), 40, 40);
        list_->SetValue(ids);
        Rest();
    }

    ItemOrder ReportedOrder() { return std::get<ItemOrder>(Take(WidgetEvent::Activated).at(0).action.value); }

    CDragReorderListContainer* list_ = nullptr;
    std::vector<Box*> items_;
};

TEST_F(DragReorder, TheFirstDraggedToTheEnd) {
    MakeList({7, 3, 9});
    Swipe({20, 20}, {3, 10}, 20);
    EXPECT_EQ(ReportedOrder(), (ItemOrder{3, 9, 7}));
    EXPECT_EQ(PositionOf(items_[0]->GetView()), (gfx::Point{0, 100}));

    Focus(items_[2]);
    EXPECT_EQ(HitScan(SCAN_DOWN), items_[0]);
    EXPECT_EQ(HitScan(SCAN_DOWN), items_[0]);
    EXPECT_EQ(HitScan(SCAN_HOME), items_[1]);
}

TEST_F(DragReorder, IdsStayWithTheirItems) {
    MakeList({7, 3, 9});
    Swipe({20, 20}, {0, 10}, 20);
    Take({});

    // The owner hands back the order it had, as after a discarded change.
    list_->SetValue(ItemOrder{7, 3, 9});
    EXPECT_EQ(items_[0]->GetView()->GetY(), 0);

    items_[1]->SetState(WidgetState::Hidden);
    Swipe({20, 70}, {0, -10}, 5);
    EXPECT_EQ(ReportedOrder(), (ItemOrder{9, 3, 7})) << "a hidden item keeps its place";
}

// The pointer scrolls a list only sideways, even a column: there it moves only the items.
TEST_F(DragReorder, ABackgroundDragScrollsOnlySideways) {
    ItemOrder ids(20);
    std::iota(ids.begin(), ids.end(), 100);
    MakeList(ids);
    Swipe({300, 600}, {0, -20}, 10);
    EXPECT_EQ(list_->GetContentView()->GetY(), 0);
}

TEST_F(DragReorder, TwelveItemsSidewaysInOneJump) {
    ItemOrder ids(12);
    std::iota(ids.begin(), ids.end(), 100);
    MakeList(ids, ListOrientation::Horizontal);
    Swipe({570, 20}, {-500, 0}, 1);
    std::rotate(ids.begin() + 1, ids.end() - 1, ids.end());
    EXPECT_EQ(ReportedOrder(), ids);
    EXPECT_EQ(items_[10]->GetView()->GetX(), 550);
}

TEST_F(DragReorder, AReleaseWithoutADraggedItemReportsTheOrderAsItIs) {
    MakeList({7, 3, 9});
    ClickAt({300, 300});
    EXPECT_EQ(ReportedOrder(), (ItemOrder{7, 3, 9}));

    Pointer({20, 20}, PointerState::Left);
    Pointer({20, 25}, PointerState::Left);
    items_[0]->GetView()->RemoveFromParent();
    Pointer({20, 200}, PointerState::Left);
    Pointer({20, 200});
    ClickAt({300, 300});
    EXPECT_EQ(ReportedOrder(), (ItemOrder{3, 9}));
}

TEST_F(DragReorder, TilesChangePlacesAtTheirMiddles) {
    const auto tiles = MakeBoxes(Make<CDragReorderContainer>(nullptr, {Size(400, 100)}), 4, 100, 50);
    const auto dragTo = [&](int x) { Pointer({x + 10, 10}, PointerState::Left); };
    dragTo(300);
    dragTo(600);
    EXPECT_EQ(tiles[3]->GetView()->GetX(), 300);
    dragTo(251);
    EXPECT_EQ(tiles[2]->GetView()->GetX(), 200);
    dragTo(249);
    EXPECT_EQ(tiles[2]->GetView()->GetX(), 300);
    dragTo(149);
    Pointer({159, 10});
    EXPECT_EQ(tiles[3]->GetView()->GetX(), 100);

    CFocusGroup& group = CGuiState::GetInstance().GetFocusGroup();
    Focus(tiles[0]);
    for (const int next : {3, 1, 2}) {
        group.SetFocus(group.FindNeighbour(FocusNeighbour::Next));
        EXPECT_EQ(Focused(), tiles[next]);
    }
}

// The tiles' own keys follow the focus order, and pass over a tile that is hidden, or inside a hidden part.
TEST_F(DragReorder, TheKeysPassOverHiddenTiles) {
    auto* tiles = Make<CDragReorderContainer>(nullptr, {Size(400, 100)});
    const auto boxes = MakeBoxes(tiles, 4, 100, 50);
    const auto hit = [tiles](UiActionCode key) {
        tiles->Command(key);
        return Focused();
    };
    boxes[1]->SetState(WidgetState::Hidden);
    Focus(boxes[0]);
    EXPECT_EQ(hit(UiActionCode::Right), boxes[2]);
    EXPECT_EQ(hit(UiActionCode::Left), boxes[0]);
    boxes[3]->SetState(WidgetState::Hidden);
    EXPECT_EQ(hit(UiActionCode::End), boxes[2]);
    boxes[0]->SetState(WidgetState::Hidden);
    EXPECT_EQ(hit(UiActionCode::Home), boxes[2]);
    boxes[0]->SetState(WidgetState::Normal);
    tiles->GetView()->SetVisible(false);
    EXPECT_EQ(hit(UiActionCode::Left), boxes[2]) << "no tile is in sight, and the focus stays";
}

}  // namespace
}  // namespace foyer::test
