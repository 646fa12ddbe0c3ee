/*
 * Checks which areas are sent to the display and what the finished screen looks like. RenderTest
 * puts RecordBlt in place of the display's Blt; it notes the target rectangle and passes the call
 * on, so the picture still arrives. TakeBlits and Picture settle pending work before they answer,
 * and a test discards the traffic of its own set-up with one TakeBlits before it measures.
 * RandomChangeTest builds on this and compares partial repaints with full ones after random
 * changes.
 */
#include <gmock/gmock.h>
#include <random>
#include <sanitizer/allocator_interface.h>

#include "base/protocol.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/render/render_manager.h"
#include "gui/render/screen_buffer.h"
#include "gui/time/clock.h"
#include "gui/time/timer_service.h"
#include "tests/gui/scene.h"
#include "tests/support/gui.h"
#include "uefi/graphics_output.h"

namespace foyer::test {
namespace {

using gfx::Rect;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr Rect kScreen{0, 0, 1024, 768};

class RenderTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        auto* display = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
        // The replacement is a plain function that gets no pointer to the test, so the real
        // function and the list of areas are static.
        realBlt_ = std::exchange(display->Blt, RecordBlt);
    }

    // The areas sent to the display since the last call.
    static std::vector<Rect> TakeBlits() {
        Settle();
        return std::exchange(blits_, {});
    }

    static CView* AddBox(CView* parent, const Rect& place, Colour colour) {
        CView* view = parent->AddView();
        view->SetBounds(place.left, place.top, place.Width(), place.Height());
        view->SetBackgroundColour(colour);
        return view;
    }

    static std::vector<uint32_t> Picture() {
        Settle();
        return {FrameBuffer().begin(), FrameBuffer().end()};
    }

    // With nothing cached.
    static std::vector<uint32_t> FullRepaint() {
        CRenderManager& manager = CRenderManager::GetInstance();
        manager.GetRootView()->ReleaseSurfaces();
        manager.GetRootView()->Redraw();
        manager.InvalidateScreen();
        return Picture();
    }

private:
    static EFI_STATUS EFIAPI RecordBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels,
                                       EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t fromX, size_t fromY,
                                       size_t x, size_t y, size_t width, size_t height, size_t delta) {
        blits_.push_back(Rect::FromSize(x, y, width, height));
        return realBlt_(self, pixels, operation, fromX, fromY, x, y, width, height, delta);
    }

    static inline decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) realBlt_;
    static inline std::vector<Rect> blits_;
};

TEST_F(RenderTest, TheCursorSendsOnlyItsTwoAreasAndRedrawsNothing) {
    auto* frame = Root()->Add<SceneFrame>();
    frame->GetView()->SetBounds(50, 50, 400, 400);
    MoveTo({100, 100});
    TakeBlits();

    MoveTo({300, 200});
    // The areas are where the cursor was and where it is now. Both lie on the frame, which is not
    // drawn again but shown from what it drew before.
    EXPECT_THAT(TakeBlits(), UnorderedElementsAre(Rect::FromSize(100, 100, 32, 32), Rect::FromSize(300, 200, 32, 32)));
    EXPECT_EQ(frame->draws, 1);
}

TEST_F(RenderTest, AnIdlePassAllocatesAndDrawsNothing) {
    BuildScene(Root());
    CTimerService::GetInstance().SetPageTimerView(Root());
    TakeBlits();

    // The hooks are plain functions that capture nothing, so the counter must be static.
    static size_t allocations;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    // The in-memory firmware allocates when the clock is read, which a pass does once.
    GetMillisecondTick();
    const size_t forTheClock = allocations;
    AdvanceClock(2s);
    allocations = 0;
    CGuiState::GetInstance().RunMainPass();
    EXPECT_EQ(allocations, forTheClock);
    EXPECT_THAT(TakeBlits(), ElementsAre());
}

TEST_F(RenderTest, TheFortyFirstAreaGivesOneFullScreenCopy) {
    std::vector<CView*> boxes;
    // The boxes stand edge to edge and end at 41 * 20 = 820, inside the screen's 1024. Forty of
    // them stay forty areas; one more gives up the list for the whole screen.
    for (int i = 0; i < 41; ++i) boxes.push_back(AddBox(Root(), Rect::FromSize(i * 20, 0, 20, 20), gfx::kWhite));
    TakeBlits();

    for (int i = 0; i < 40; ++i) boxes[i]->Invalidate();
    EXPECT_EQ(TakeBlits().size(), 40u) << "areas that only touch stay apart";
    for (CView* box : boxes) box->Invalidate();
    EXPECT_THAT(TakeBlits(), ElementsAre(kScreen));
}

TEST_F(RenderTest, AJoinedAreaTakesInThoseThatItGrowsOver) {
    TakeBlits();
    // The third area overlaps the second in the columns from 20 to 25. Their union, 0, 0, 30, 100,
    // now covers the first area too, which touched neither of them before, so one area remains.
    // The fourth lies off the screen and adds nothing.
    for (const Rect& area : {Rect{0, 50, 10, 60}, Rect{20, 0, 30, 100}, Rect{0, 0, 25, 10}, Rect{-50, -50, -1, -1}}) {
        CRenderManager::GetInstance().InvalidateArea(area);
    }
    EXPECT_THAT(TakeBlits(), ElementsAre(Rect{0, 0, 30, 100}));
}

TEST_F(RenderTest, AlphaClipAndColourMatrixShapeThePixels) {
    CView* parent = AddBox(Root(), {0, 0, 100, 100}, gfx::kTransparent);
    CView* child = AddBox(parent, {50, 50, 150, 150}, gfx::kWhite);
    parent->SetAlpha(128);
    child->SetAlpha(128);
    // Applying 128 / 255 twice to white gives about 64, or 0x40. The point lies outside the
    // parent's 100 by 100 but inside the child, so the parent's clip turns it black below.
    EXPECT_EQ(PixelAt({120, 120}), 0xFF404040);
    parent->SetClipChildren(true);
    EXPECT_EQ(PixelAt({120, 120}), gfx::kBlack);
    parent->SetCacheSubtree(true);
    EXPECT_EQ(PixelAt({70, 70}), 0xFF404040) << "a cached picture is faded only once";

    CView* tinted = AddBox(Root(), {200, 0, 300, 100}, 0xFF102030);
    // Each row of five makes one channel from red, green, blue, alpha and a constant: red takes
    // the blue 0x30, green doubles 0x20 to 0x40, and blue becomes 0x10 + 5 = 0x15.
    tinted->SetColorMatrix({0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0});
    tinted->SetColorMatrixOn(true);
    EXPECT_EQ(PixelAt({250, 50}), 0xFF304015);
}

TEST_F(RenderTest, OnlyWhatIsDrawnOnTheScreenHoldsPixels) {
    const CView* ground = AddBox(Root(), kScreen, kSceneGround);
    auto* frame = Root()->Add<SceneFrame>();
    CView* view = frame->GetView();
    view->SetBounds(0, 0, 100, 100);
    const auto shown = Picture();
    EXPECT_FALSE(ground->GetSurface().OwnsPixels());
    EXPECT_TRUE(view->GetSurface().OwnsPixels());

    // At -101 the view, 100 pixels wide, ends left of the screen. The Redraw there leads to no
    // call of Draw, so the count reaches 2 only once the view has come back and needs its pixels
    // again.
    view->SetX(-101);
    view->Redraw();
    Settle();
    EXPECT_FALSE(view->GetSurface().OwnsPixels());
    view->SetX(0);
    EXPECT_TRUE(Picture() == shown);
    EXPECT_EQ(frame->draws, 2);
}

// Draws a white square a little further right each time.
class Stamp : public CControl {
public:
    using CControl::CControl;
    void Draw(gfx::Canvas& canvas) override {
        canvas.DrawRect(gfx::RectF(left_, 0, left_ + 10, 10), {.colour = gfx::kWhite});
        // Where the white squares lie tells how often Draw has run: the first covers 0 to 10, the
        // second 20 to 30, the third 40 to 50.
        left_ += 20;
    }

private:
    int left_ = 0;
};

TEST_F(RenderTest, KeptContentsShowThroughTheBackgroundLaidOverThem) {
    auto* stamp = Root()->Add<Stamp>();
    CView* view = stamp->GetView();
    view->SetBounds(0, 0, 100, 10);
    view->SetBackgroundColour(0x80000000);
    view->SetKeepContents(true);
    EXPECT_EQ(PixelAt({5, 5}), gfx::kWhite);
    view->Redraw();
    EXPECT_EQ(PixelAt({25, 5}), gfx::kWhite);
    // The kept square gets the background's black at 128 / 255 over it, which leaves 255 - 128 =
    // 127, or 0x7F.
    EXPECT_EQ(PixelAt({5, 5}), 0xFF7F7F7F) << "the first square, under half of the background";

    view->SetBounds(0, 0, 60, 10);
    EXPECT_EQ(PixelAt({45, 5}), gfx::kWhite);
    EXPECT_EQ(PixelAt({5, 5}), gfx::kBlack) << "a new size starts afresh";
}

TEST_F(RenderTest, BlurBehindSparesTheViewAndGoesWithIt) {
    AddBox(Root(), Rect::FromSize(100, 100, 21, 21), gfx::kWhite);
    const auto sharp = Picture();
    CView* popup = AddBox(Root(), {300, 300, 400, 400}, gfx::kWhite);
    popup->SetBlurBehind(true);
    for (const int x : {500, 600}) {
        MoveTo({x, 500});
        EXPECT_EQ(PixelAt({110, 110}), gfx::kWhite);
        // The values fit an average over 21 by 21 pixels. Around 130, 110 it reaches only the last
        // column of the box, 21 white pixels of 441, and 255 * 21 / 441 is 12, or 0x0C. Around
        // 110, 110 it covers exactly the box.
        EXPECT_EQ(PixelAt({130, 110}), 0xFF0C0C0C) << "255 / 21, however often it is repainted";
        EXPECT_EQ(PixelAt({299, 350}), gfx::kBlack);
    }
    // Neither a faded nor a clipped popup spares what lies under it.
    popup->SetAlpha(0);
    EXPECT_EQ(PixelAt({130, 110}), 0xFF0C0C0C);
    popup->SetAlpha(gfx::kOpaque);
    CView* frame = AddBox(Root(), {600, 600, 700, 700}, gfx::kTransparent);
    frame->SetClipChildren(true);
    // The Ref keeps the popup alive while it changes parents.
    frame->AddChild(Ref<CView>(popup).Get());
    EXPECT_EQ(PixelAt({130, 110}), 0xFF0C0C0C);
    popup->RemoveFromParent();
    // The loop has moved the cursor since the first picture was taken, and a visible cursor would
    // count as a difference.
    CRenderManager::GetInstance().GetCursorView()->SetVisible(false);
    EXPECT_TRUE(Picture() == sharp);
}

TEST_F(RenderTest, AScaleShrinksThePictureButNotTheColour) {
    const Ref<gfx::Bitmap> picture = gfx::Bitmap::Create(10, 10);
    picture->Clear(gfx::kWhite);
    CView* view = AddBox(Root(), {0, 0, 100, 100}, 0xFF102030);
    view->SetImage(picture);
    view->SetShowBackgroundImage(true);
    view->SetScale(0.5f);
    // The bitmap is stretched over the view and then halved: it covers 25, 25, beyond its own 10
    // pixels, but not 75, 75, where the unscaled background shows.
    EXPECT_EQ(PixelAt({25, 25}), gfx::kWhite);
    EXPECT_EQ(PixelAt({75, 75}), 0xFF102030);
}

TEST_F(RenderTest, ASavedScreenComesBack) {
    BuildScene(Root());
    const auto scene = Picture();
    CScreenBuffer& screen = CScreenBuffer::GetInstance();
    screen.SaveScreen();
    screen.ClearToBlack();
    EXPECT_EQ(PixelAt({5, 5}), gfx::kBlack);
    screen.RestoreScreen();
    EXPECT_TRUE(Picture() == scene);
}

class RandomChangeTest : public RenderTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the small mode is already chosen
    // when the set-up runs.
    RandomChangeTest() { SetVideoModes({{240, 180}}); }

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Flip() { return Between(0, 1) != 0; }
    Colour AnyColour() { return random_() | (Flip() ? gfx::kBlack : 0); }

    CView* AnyView() {
        // Views that have been destroyed leave empty entries, which are dropped before a pick.
        // With none left the answer is the root, which ChangeAnyView leaves as it is and adds a
        // view instead.
        std::erase(views_, nullptr);
        return views_.empty() ? Root() : views_[Between(0, views_.size() - 1)].Get();
    }

    void AddAnyView() {
        CView* parent = Flip() ? Root() : AnyView();
        const Rect place = Rect::FromSize(Between(-20, 90), Between(-20, 60), Between(0, 120), Between(0, 100));
        CView* view =
            Flip() ? AddBox(parent, place, AnyColour()) : AddSceneLabel(parent, place, u"Some text")->GetView();
        views_.push_back(view);
    }

    void ChangeAnyView() {
        CView* view = AnyView();
        if (view == Root()) return AddAnyView();
        switch (Between(0, 15)) {
        case 0: return view->SetPosition(Between(-200, 260), Between(-40, 100));
        case 1: return view->SetPosition(Between(-20, 90), Between(-20, 60));
        case 2: return view->SetSize(Between(0, 150), Between(0, 120));
        case 3: return view->SetVisible(Between(0, 3) != 0);
        case 4: return view->SetAlpha(Flip() ? gfx::kOpaque : Between(0, 255));
        case 5: return view->SetBackgroundColour(Flip() ? AnyColour() : gfx::kTransparent);
        case 6: return view->SetClipChildren(Flip());
        case 7: return Flip() ? view->BringToFront() : view->SendToBack();
        case 8: return view->SetRotation(Flip() ? 0 : Between(0, 359));
        case 9: return view->SetRotationCentre(Between(0, 50), Between(0, 50));
        case 10: return view->SetCacheSubtree(Flip());
        case 11: return view->SetHorizontalAlignment(static_cast<Alignment>(Between(0, 3)));
        case 12: return view->RemoveFromParent();
        case 13:
            // A view must not end up inside itself or one of its own descendants, which would
            // close a loop in the tree.
            if (CView* parent = AnyView(); !parent->IsWithin(view)) parent->AddChild(view);
            return;
        default: return AddAnyView();
        }
    }

    // The fixed seed repeats the same changes on each run with the same standard library, so a
    // failing round can be reached again.
    std::mt19937 random_{7};
    std::vector<WeakView> views_;
};

TEST_F(RandomChangeTest, PartialRepaintsEqualAFullOne) {
    constexpr size_t kViewsInAScene = 25;
    for (int round = 0; round < 1000; ++round) {
        if (views_.size() > kViewsInAScene) Root()->RemoveAllChildren();
        for (int frame = 0; frame < 3; ++frame) {
            for (int change = Between(1, 3); change > 0; --change) ChangeAnyView();
            MoveTo({Between(0, 239), Between(0, 179)});
        }
        // The partial result must be copied first, because the full repaint drops the cached
        // surfaces and draws over the frame buffer.
        const auto partial = Picture();
        ASSERT_TRUE(partial == FullRepaint()) << "round " << round;
    }
}

}  // namespace
}  // namespace foyer::test
