/*
 * Feeds pointer reports and keys to the GUI and checks which views hear of them and in what order.
 * Recorders on the views write entries such as "a.Click" into one shared log. Take() lets the GUI
 * settle and empties that log, so a check sees only what happened since the last one. The cases go
 * from clicks and broken-off presses to the path of a key, the order of the focus group and a
 * modal loop inside a click.
 */
#include <gmock/gmock.h>

#include "gui/gui_state.h"
#include "gui/render/render_manager.h"
#include "gui/text/label.h"
#include "tests/gui/recorder.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class InputTest : public GuiTest {
protected:
    // Returns the view, which is what the focus group works with; a test that needs the recorder
    // itself gets it from the view's listener or adds it directly.
    CView* Add(CView* parent, const char* name, const gfx::Rect& place = {0, 0, 10, 10}) {
        return parent->Add<Recorder>(name, log_, place)->GetView();
    }
    // Queued input is handled before the log is handed over, so calling this also serves to drop
    // the events of a test's preparations.
    EventLog Take() {
        Settle();
        return std::exchange(log_, {});
    }
    static CFocusGroup& Focus() { return CGuiState::GetInstance().GetFocusGroup(); }

    EventLog log_;
};

TEST_F(InputTest, AReleaseWithinTwentyPixelsClicks) {
    // The label covers the whole view, so the press lands on a child and has to reach "a" from
    // there.
    Add(Root(), "a", {0, 0, 110, 110})->Add<CLabel>()->GetView()->SetSize(110, 110);
    // The distance counts per axis from the press at 100, 100. A release at 120, 80 is 20 off on
    // both and clicks, even outside the view; 121 and 79 are 21 off on one axis and do not.
    const std::pair<gfx::Point, int> kClicks[] = {{{120, 80}, 1}, {{121, 100}, 0}, {{100, 79}, 0}};
    for (const auto& [release, clicks] : kClicks) {
        PressAt({100, 100});
        ReleaseAt(release);
        const EventLog events = Take();
        EXPECT_THAT(events, Contains("a.Up"));
        EXPECT_EQ(std::ranges::count(events, "a.Click"), clicks) << release.x << "," << release.y;
    }
}

TEST_F(InputTest, ADragIsNoClickEvenInTheCorner) {
    Add(Root(), "a", {0, 0, 200, 200});
    PressAt({5, 5});
    // One pixel with the button down makes it a drag, though the release is back where the press
    // began.
    MoveTo({6, 6});
    ReleaseAt({5, 5});
    EXPECT_THAT(Take(), ElementsAre("a.Enter", "a.Down", "a.Drag", "a.Up", "a.Enter"));
}

TEST_F(InputTest, AnotherButtonOrAPageChangeEndsThePress) {
    Add(Root(), "a", {0, 0, 200, 200});
    PressAt({5, 5});
    Take();
    // This report has the middle button down and the left one no longer, so the press ends with Up
    // but without a click.
    QueuePointer({100, 100}, TabletReport::kMiddle);
    EXPECT_THAT(Take(), ElementsAre("a.Third", "a.Up"));

    ReleaseAt({5, 5});
    PressAt({5, 5});
    Take();
    // The button is still down here. The view is released at once or with the next report, but in
    // either case gets no click.
    CGuiState::GetInstance().CancelPointerPress();
    ReleaseAt({5, 5});
    EXPECT_THAT(Take(), ElementsAre("a.Up", "a.Enter"));
}

TEST_F(InputTest, AClickMovesTheFocusAndSurvivesASlowLoop) {
    CView* a = Add(Root(), "a", {0, 0, 100, 100});
    CView* b = Add(Root(), "b", {100, 0, 200, 100});
    Focus().AddView(a, true);
    Focus().AddView(b, true);
    Focus().FocusFirst();
    MoveTo({50, 50});
    Take();

    // All the reports are waiting before the loop runs again. The press and the release must both
    // survive that, and the moves over "b" give one Enter.
    for (const int x : {120, 130, 150}) QueuePointer({x, 50});
    QueuePointer({150, 50}, TabletReport::kLeft);
    QueuePointer({150, 50});
    RunFor(200ms);
    // The view with the focus hears Outside when the press lands elsewhere. The focus moves only
    // after the release, and before the click, so that a click handler already finds it on its own
    // view.
    EXPECT_THAT(Take(), ElementsAre("a.Leave", "b.Enter", "b.Down", "a.Outside", "b.Up", "a.Blur", "b.Focus", "b.Click",
                                    "b.Enter"));
}

// A view may take the focus back while it loses it, as a field does whose box refuses what it holds: the move gives
// way. A page shown by the view that had the focus, before the release reached the view under the pointer, cancels
// the press: that view is released without a click, and the focus stays.
TEST_F(InputTest, TheViewThatLosesTheFocusMayKeepItAndAPageShownMeanwhileEndsTheClick) {
    CView* a = Add(Root(), "a", {0, 0, 100, 100});
    CView* b = Add(Root(), "b", {100, 0, 200, 100});
    Focus().AddView(a, true);
    Focus().AddView(b, true);
    Focus().FocusFirst();
    static_cast<Recorder*>(a->GetListener())->onEvent = [&](const std::string& event) {
        // Runs inside SetFocus(b), which then has to notice that the focus was taken back and must
        // not give it to "b".
        if (event == "Blur") Focus().SetFocus(a);
        if (event == "Outside") CGuiState::GetInstance().CancelPointerPress();
    };
    Take();
    Focus().SetFocus(b);
    EXPECT_EQ(Focus().GetFocus(), a);
    EXPECT_THAT(Take(), ElementsAre("a.Focus", "a.Blur")) << "written down after their handlers";

    ClickAt({150, 50});
    EventLog events = Take();
    // Enter and Leave depend on where the pointer was before, which does not matter here.
    std::erase_if(events,
                  [](const std::string& event) { return event.ends_with("Enter") || event.ends_with("Leave"); });
    EXPECT_THAT(events, ElementsAre("b.Down", "a.Outside", "b.Up"));
    EXPECT_EQ(Focus().GetFocus(), a);
}

TEST_F(InputTest, AKeyClimbsFromTheFocusUntilItIsTaken) {
    auto* page = Root()->Add<Recorder>("page", log_);
    CView* a = Add(Add(page->GetView(), "row"), "a");
    CView* b = Add(Root(), "b");
    // Takes the pointer away from the views. With nothing in the focus group either, the wheel's
    // two steps can only go to the page view.
    MoveTo({500, 500});
    page->takesKeys = true;
    CRenderManager::GetInstance().SetPageView(page->GetView());
    Wheel(2);
    EXPECT_THAT(Take(), ElementsAre("page.Key3", "page.Key3"));

    Focus().AddView(a, true);
    Focus().AddView(b, false);
    Focus().FocusFirst();
    QueueKey(Scan(SCAN_DOWN));
    QueueKey(Scan(SCAN_UP));
    EXPECT_THAT(Take(), ElementsAre("a.Focus", "a.Key4", "row.Key4", "page.Key4"))
        << "one key a pass; the rest is lost";

    // The key now goes to "b" in place of "a", but then climbs through the parents of "a": "row"
    // and "page", although "b" sits directly under the root. Once "b" is gone, "a" gets its keys
    // again.
    a->SetKeyRedirect(true);
    Press(Scan(SCAN_DOWN));
    EXPECT_THAT(Take(), ElementsAre("b.Key4", "row.Key4", "page.Key4"));
    b->RemoveFromParent();
    Press(Scan(SCAN_DOWN));
    EXPECT_THAT(Take(), Contains("a.Key4"));
}

TEST_F(InputTest, TheFocusGroupKeepsItsOrder) {
    // Walks from the first view that can take the focus to the last, moving the focus along, so it
    // leaves the focus on the last one.
    const auto chain = [] {
        std::vector<CView*> order;
        Focus().FocusFirst();
        for (CView* view = Focus().GetFocus(); view; view = Focus().FindNeighbour(FocusNeighbour::Next)) {
            Focus().SetFocus(view);
            order.push_back(view);
        }
        return order;
    };
    CView *a = Add(Root(), "a"), *b = Add(Root(), "b"), *c = Add(Root(), "c");
    for (CView* view : {a, b, c}) Focus().AddView(view, true);
    // Adding a listed view again changes whether it can take the focus, not its place: First still
    // finds "a" at the front.
    Focus().AddView(a, false);
    EXPECT_THAT(chain(), ElementsAre(b, c));
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::First), a);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::Previous), b);

    std::vector<CView*> many;
    for (int i = 0; i < 30; ++i) many.push_back(Add(Root(), "many"));
    // The new views go in after "b", giving a, b, many, c.
    Focus().InsertViews(b, many);
    // Only the places that the two already hold are dealt out anew: "c" goes to the place of "b"
    // and "b" to that of "c", which gives a, c, many, b.
    Focus().Reorder(std::array{c, b});
    std::vector<CView*> expected = many;
    expected.insert(expected.begin(), c);
    expected.push_back(b);
    EXPECT_EQ(chain(), expected);

    Focus().SetFocus(many[7]);
    Focus().RemoveViews(many);
    // Removing the focused view blurs it, but no other view gets the focus until EnsureFocus is
    // called.
    EXPECT_EQ(Take().back(), "many.Blur");
    EXPECT_EQ(Focus().EnsureFocus(), c);
    c->RemoveFromParent();
    EXPECT_THAT(chain(), ElementsAre(b));

    Take();
    // Once the main loop is told to quit, clearing the group no longer tells the focused view that
    // it lost the focus.
    CGuiState::GetInstance().QuitMainLoop();
    Focus().Clear();
    EXPECT_THAT(Take(), IsEmpty());
}

// The controls of a part that is out of sight stay listed, but no search hands them the focus.
TEST_F(InputTest, TheFocusGroupPassesOverViewsOutOfSight) {
    CView* panel = Add(Root(), "panel");
    CView *a = Add(Root(), "a"), *b = Add(panel, "b"), *c = Add(Root(), "c");
    for (CView* view : {b, a, c}) Focus().AddView(view, true);
    // Hides "b" through its parent, so the group has to look at more than the view's own
    // visibility.
    panel->SetVisible(false);

    Focus().FocusFirst();
    EXPECT_EQ(Focus().GetFocus(), a);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::Previous), nullptr);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::Next), c);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::FirstFocusable), a);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::First), b) << "focusable or not, in sight or not";

    c->SetVisible(false);
    EXPECT_EQ(Focus().FindNeighbour(FocusNeighbour::LastFocusable), a);
    // A direct request is not checked for visibility; it is EnsureFocus that corrects it.
    Focus().SetFocus(c);
    EXPECT_EQ(Focus().EnsureFocus(), a) << "a focus that went out of sight moves on";
    panel->SetVisible(true);
    Focus().SetFocus(c);
    // The search starts at the front of the group, not at the neighbour of "c", so "b" wins over
    // "a" as soon as its panel shows.
    EXPECT_EQ(Focus().EnsureFocus(), b);
}

TEST_F(InputTest, AModalLoopInsideAClickHasItsOwnInput) {
    CGuiState& state = CGuiState::GetInstance();
    auto* opener = Root()->Add<Recorder>("opener", log_, gfx::Rect{0, 0, 100, 100});
    auto* closer = Root()->Add<Recorder>("closer", log_, gfx::Rect{100, 0, 200, 100});
    opener->onEvent = [&](const std::string& event) {
        if (event != "Click") return;
        // The second click has to be queued before the modal loop starts, since RunModalLoop
        // returns only when "closer" has been clicked.
        QueuePointer({150, 50}, TabletReport::kLeft);
        QueuePointer({150, 50});
        state.RunModalLoop();
    };
    closer->onEvent = [&](const std::string& event) {
        if (event == "Click") state.QuitModalLoop();
    };
    ClickAt({50, 50});
    EventLog events = Take();
    std::erase_if(events,
                  [](const std::string& event) { return event.ends_with("Enter") || event.ends_with("Leave"); });
    // A recorder writes its entry after its handler returns, so the opener's click, which contains
    // the whole modal loop, comes last.
    EXPECT_THAT(events,
                ElementsAre("opener.Down", "opener.Up", "closer.Down", "closer.Up", "closer.Click", "opener.Click"));
}

}  // namespace
}  // namespace foyer::test
