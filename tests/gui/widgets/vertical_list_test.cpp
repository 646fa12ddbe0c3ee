/*
 * Scrolls a list by keys, wheel, thumb, swipe and request, and checks the offset together with the
 * focus and the thumb's place. The content moves up as the list scrolls down, so its y is negative
 * and Scrolled turns the sign round. Rows are 50 high, which makes row n start at 50n as long as
 * none is hidden, removed or resized. After a swipe, Rest lets the fling run out, so that the
 * final offset can be compared exactly.
 */
#include "gui/widgets/containers/vertical_list.h"

#include "gui/widgets/containers/question_row.h"
#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {
namespace {

using namespace style;

// A viewport of 400 over 1000.
class VerticalList : public ContainerTest {
protected:
    VerticalList() { Rest(); }

    int Scrolled() const { return -list_->GetContentView()->GetY(); }
    // Samples one column inside the scroll bar, where the thumb is white.
    static bool ThumbAt(int y) { return ScreenPixel(291, y) == 0xFFFFFF; }

    CVerticalListContainer* list_ = Make<CVerticalListContainer>(nullptr, {Size(300, 400)});
    std::vector<Box*> rows_ = MakeBoxes(list_, 20, 300, 50);
};

TEST_F(VerticalList, KeysAndWheelScrollAndTheThumbFollows) {
    Focus(rows_[7]);
    rows_[8]->SetState(WidgetState::Disabled);
    EXPECT_EQ(HitScan(SCAN_DOWN), rows_[9]);
    // Row 9 ends at 500, so a view of 400 has to scroll by 100 to show it whole.
    EXPECT_EQ(Scrolled(), 100);

    Wheel(-1);
    Rest();
    EXPECT_EQ(Focused(), rows_[10]);
    EXPECT_EQ(Scrolled(), 150);

    EXPECT_EQ(HitScan(SCAN_END), rows_[19]);
    EXPECT_EQ(Scrolled(), 600);
    // The thumb is as long as the view's share of the content, 400 x 400 / 1000 = 160. At the end
    // it covers 240 to 399.
    EXPECT_TRUE(!ThumbAt(239) && ThumbAt(240) && ThumbAt(399) && !ThumbAt(400));
    EXPECT_EQ(HitScan(SCAN_DOWN), rows_[19]);

    EXPECT_EQ(HitScan(SCAN_HOME), rows_[0]);
    EXPECT_TRUE(ThumbAt(0) && ThumbAt(159) && !ThumbAt(160));
}

TEST_F(VerticalList, PagingKeepsACutRowAndStopsAtTheEnds) {
    Focus(rows_[3]);
    // At the top there is nothing to page through, and the focus stays instead of jumping to the
    // first row.
    EXPECT_EQ(HitScan(SCAN_PAGE_UP), rows_[3]);

    list_->ScrollTo({0, -20});
    EXPECT_EQ(HitScan(SCAN_PAGE_DOWN), rows_[9]);
    // With 20 scrolled the view ended at 420 and cut row 8, which starts at 400. That row comes to
    // the top, so nothing is skipped.
    EXPECT_EQ(Scrolled(), 400);
    HitScan(SCAN_PAGE_DOWN);
    EXPECT_EQ(Scrolled(), 600);

    list_->ScrollTo({0, -580});
    EXPECT_EQ(HitScan(SCAN_PAGE_UP), rows_[5]);
    // At 580 the view cut row 11, which ends at 600. Paging up puts that end at the bottom: 600 -
    // 400 = 200.
    EXPECT_EQ(Scrolled(), 200);
}

TEST_F(VerticalList, TheThumbScrollsAgainstTheContentAndDoesNotFling) {
    list_->ScrollTo({0, -300});
    Rest();
    // At 300 the thumb covers 120 to 279, so the press at 200 hits it. Six moves of 19 make 114
    // pixels, which scroll the content by 250.
    Swipe({292, 200}, {0, 19}, 6);  // over a row, whose own coordinates would miss the thumb
    Rest();
    EXPECT_EQ(Scrolled(), 300 + 1000 * 114 / 456);
}

TEST_F(VerticalList, AFlingOf800PixelsASecondTravels228) {
    // Five moves of 8 drag the list by 40, and the fling adds its 228 after the release.
    Swipe({100, 300}, {0, -8}, 5);
    EXPECT_EQ(Scrolled(), 40);
    Rest();
    EXPECT_EQ(Scrolled(), 40 + 228);

    Swipe({100, 300}, {0, -8}, 4);
    Rest();
    EXPECT_EQ(Scrolled(), 268 + 32) << "too few moves for a fling";

    Swipe({100, 300}, {0, -8}, 5);
    Pointer({100, 100}, PointerState::Left);
    Rest();
    EXPECT_EQ(Scrolled(), 340) << "a press stops it";
    Pointer({100, 100});

    Swipe({100, 300}, {0, -40}, 5);
    Rest();
    EXPECT_EQ(Scrolled(), 600);
}

TEST_F(VerticalList, ScrollsNoFurtherThanItsContent) {
    list_->ScrollTo({0, -600});
    for (size_t i = 8; i < rows_.size(); ++i) rows_[i]->SetState(WidgetState::Hidden);
    rows_[0]->GetView()->SetHeight(51);
    Rest();
    // Eight rows remain, 51 + 7 x 50 = 401 high, so the old offset of 600 shrinks to 1. With the
    // first row at 10 the content is 360, less than the view, and the thumb goes.
    EXPECT_EQ(Scrolled(), 1);
    Swipe({100, 300}, {0, -30}, 6);
    Rest();
    EXPECT_EQ(Scrolled(), 1);

    rows_[0]->GetView()->SetHeight(10);
    Rest();
    Swipe({100, 300}, {0, -30}, 6);
    Rest();
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_FALSE(ThumbAt(10));
}

TEST_F(VerticalList, RelinkingRestoresTheOrderWithoutARemovedRow) {
    rows_[1]->GetView()->RemoveFromParent();
    rows_[0]->GetView()->BringToFront();
    rows_[2]->GetView()->SetHeight(30);
    Rest();
    EXPECT_EQ(rows_[0]->GetView()->GetY(), 0) << "raising a row does not move it";
    // Row 0 with 50 and row 2 with 30 are all that stands above it, as row 1 is gone.
    EXPECT_EQ(rows_[3]->GetView()->GetY(), 80);

    CView* panel = list_->GetContentView();
    panel->GetLayout()->Relink(panel);
    EXPECT_EQ(panel->Children().size(), 19u);
    Focus(rows_[0]);
    EXPECT_EQ(HitScan(SCAN_DOWN), rows_[2]);
}

TEST_F(VerticalList, RevealsOnRequest) {
    Focus(rows_[12]);
    rows_[12]->GetView()->NotifyAncestor(NotifyCode::RevealFocus);
    EXPECT_EQ(Scrolled(), 250);

    MakeBoxes(list_, 1, 300, 50);
    list_->ShowLastRow();
    // The new row makes the content 1050 high, so the last offset is 1050 - 400 = 650. The focus
    // doesn't move with it, which the Up key then shows.
    Rest();
    EXPECT_EQ(Scrolled(), 650);
    EXPECT_EQ(HitScan(SCAN_UP), rows_[11]);
}

TEST_F(VerticalList, TwoThousandRowsAreLaidOutInAFewPasses) {
    constexpr int kRows = 2000;
    auto* list = Make<CVerticalListContainer>(nullptr, {Bounds(400, 0, 300, 400), StartOffset(5), Spacing(2)});
    // Every layout of the list would move each row that follows the one which changed.
    struct CountedBox final : CWidget {
        using CWidget::CWidget;
        void YChanged() override { ++moves; }
        int moves = 0;
    };
    std::vector<CWidget*> rows;
    for (int i = 0; i < kRows; ++i) rows.push_back(Make<CQuestionRowContainer>(list, {Width(300), FitHeight()}));
    auto* last = Make<CountedBox>(list, {Size(300, 1)});
    // Filling the rows after the last box exists gives each of them a new height above it. A
    // layout per change would move that box about 2000 times.
    for (CWidget* row : rows) MakeBoxes(row, 1, 100, 20);
    Rest();

    // Each row takes 20 for its box and 2 of spacing, after the offset of 5.
    EXPECT_EQ(last->GetView()->GetY(), 5 + kRows * 22);
    EXPECT_LE(last->moves, 3);
}

}  // namespace
}  // namespace foyer::test
