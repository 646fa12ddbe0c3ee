/*
 * Checks how views are placed, laid out, notified and destroyed. The tests build trees below the
 * root, change them, and read back bounds, event logs or the number of allocated bytes.
 * CountingStack shows how much work a layout costs, and Recorder shows which events a view gets
 * before and after it is removed from inside one. Deferred handlers run only when Settle is
 * called, so their counts are read after it.
 */
#include <sanitizer/allocator_interface.h>

#include "gui/gui_state.h"
#include "gui/time/timer_service.h"
#include "tests/gui/recorder.h"
#include "tests/gui/scene.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

using ViewTest = GuiTest;

// Stacks the visible children, and counts how many it has placed.
class CountingStack final : public CLayout {
public:
    void Layout(CView* view) override {
        int y = 0;
        for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (!child->IsVisible()) continue;
            child->SetY(y);
            y += child->GetHeight();
            ++placed;
        }
    }

    int placed = 0;
};

TEST_F(ViewTest, AlignmentAnchorsAndAutomaticSizePlaceTheViews) {
    CView* parent = Root()->AddView();
    parent->SetBounds(10, 20, 200, 100);
    CView* child = parent->AddView();
    child->SetSize(101, 30);
    child->SetMarginY(5);
    child->SetHorizontalAlignment(Alignment::Centre);
    child->SetVerticalAlignment(Alignment::End);
    // Centre gives (200 - 101) / 2, rounded down to 49, and End gives 100 - 30 - 5 of margin = 65.
    // The parent's own position is added, as these bounds count from the screen.
    EXPECT_EQ(child->GetBounds(), gfx::Rect::FromSize(10 + 49, 20 + 65, 101, 30));

    parent->SetChildOrigin(child);
    CView* anchored = parent->AddView();
    anchored->SetBounds(1, 2, 119, 10);
    parent->SetWidth(300);
    parent->SetPosition(0, 0);
    // The child now stands at (300 - 101) / 2 = 99, and anchored counts its x of 1 from there.
    EXPECT_EQ(anchored->GetAbsX(), 99 + 1);

    child->RemoveFromParent();
    parent->SetPadding(5, 7);
    parent->SetAutoSize(true);
    parent->AutoSize();
    // With the origin gone, anchored reaches 1 + 119 = 120, and the padding of 5 and 7 makes 132.
    // The height is 2 + 10.
    EXPECT_EQ(parent->GetBounds(), gfx::Rect::FromSize(0, 0, 132, 12));

    CView* popup = Root()->AddView();
    popup->SetKeepInside(true);
    popup->SetBounds(1000, -10, 100, 100);
    EXPECT_EQ(popup->GetBounds(), gfx::Rect::FromSize(924, 0, 100, 100));
}

TEST_F(ViewTest, LayoutIsLinearInTheRows) {
    constexpr int kRows = 5000;
    CView* list = Root()->AddView();
    const auto stack = MakeRef<CountingStack>();
    list->SetAutoHeight(true);
    list->SetLayout(stack);
    {
        // The hold puts off the layout until the block ends. A pass for each added row would place
        // 1 + 2 + ... + 5000 children, about 12.5 million, against the limit of 50000 below.
        const CView::LayoutHold hold(list);
        for (int row = 0; row < kRows; ++row) list->Add<CControl>()->GetView()->SetSize(100, 10);
    }
    EXPECT_EQ(list->GetHeight(), kRows * 10);

    list->GetFirstChild()->SetHeight(15);
    list->GetLastChild()->SetVisible(false);
    EXPECT_EQ(list->GetHeight(), (kRows - 1) * 10 + 5);
    EXPECT_LT(stack->placed, 10 * kRows);
}

TEST_F(ViewTest, DeferredHandlersRunOnceAndDieWithTheirOwner) {
    CView* view = Root()->AddView();
    int runs = 0;
    std::optional<CDeferredHandler> handler(std::in_place, [&runs] { ++runs; });
    view->AddEventHandler(*handler, kViewXChanged);

    view->SetX(1);
    view->SetX(2);
    Settle();
    view->SetWidth(5);
    Settle();
    EXPECT_EQ(runs, 1);
    view->BringToFront();
    Settle();
    EXPECT_EQ(runs, 2) << "that event shares a bit with a move";

    view->SetX(3);
    // Destroyed while a run is still pending from the move before. Neither that run nor the later
    // move may reach it.
    handler.reset();
    view->SetX(4);
    Settle();
    EXPECT_EQ(runs, 2);
}

TEST_F(ViewTest, BuildingAndDroppingATreeLeaksNothing) {
    const auto buildAndDrop = [] {
        CView* page = Root()->AddView();
        page->SetSize(1024, 768);
        BuildScene(page);
        for (int replaced = 0; replaced < 2; ++replaced) page->GetLastChild()->SetLayout(MakeRef<CountingStack>());
        CGuiState::GetInstance().AddToFocusGroups(page->GetFirstChild(), true);
        CGuiState::GetInstance().FocusFirstInGroups();
        Settle();
        page->RemoveFromParent();
        CGuiState::GetInstance().ClearFocusGroups();
        Settle();
        return __sanitizer_get_current_allocated_bytes();
    };
    buildAndDrop();  // these fill the libraries' caches
    buildAndDrop();
    const size_t before = buildAndDrop();
    EXPECT_EQ(buildAndDrop(), before);
}

TEST_F(ViewTest, AnyHandlerMayRemoveItsOwnView) {
    CGuiState& state = CGuiState::GetInstance();
    for (const std::string fatal :
         {"Focus", "Enter", "Down", "Up", "Click", "Key4", "Timer", "Drag", "Leave", "Blur"}) {
        EventLog log;
        const WeakView page = Root()->AddView();
        page->SetSize(500, 500);
        // Covers only part of the page, so the drag to 300, 300 leaves the recorder and ends over
        // the page.
        auto* recorder = page->Add<Recorder>("a", log, gfx::Rect{0, 0, 100, 100});
        const WeakView view = recorder->GetView();
        recorder->onEvent = [&](const std::string& event) {
            if (event == fatal) page->RemoveFromParent();
        };
        // From the fatal event on, the remaining steps run with a view that is gone, and must cope
        // with that.
        CTimerService::GetInstance().SetPageTimerView(view);
        state.AddToFocusGroups(view, true);
        state.SetFocus(view);
        ClickAt({50, 50});
        Press(Scan(SCAN_DOWN));
        RunFor(1s);
        Drag({50, 50}, {300, 300});
        state.ClearFocusGroups();

        // The recorder writes its entry after the handler, so events set off by the removal come
        // before it. An entry behind it would mean that a removed view still got events.
        EXPECT_EQ(log.back(), "a." + fatal);
        EXPECT_EQ(view.Get(), nullptr) << fatal;
    }
}

}  // namespace
}  // namespace foyer::test
