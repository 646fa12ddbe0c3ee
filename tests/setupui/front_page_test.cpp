// The front page and its two boot pages: the tiles' stored order, the boot order stored straight from its page, and
// a boot override that starts the chosen entry.
#include "setupui/pages/front_page.h"

#include <algorithm>

#include "base/text.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "gui/widgets/controls/text_label.h"
#include "setupui/model/page_display.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The variable holds the tiles' numbers as a row of uint16_t, leftmost tile first.
constexpr char16_t kLayoutName[] = u"FPLayoutOrder";
constexpr EFI_GUID kLayoutGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
// The tiles in the order they take when no usable order is stored. Their stored numbers run from 5
// in the same order, so 5 is Setup and 9 is Boot Override.
constexpr const char16_t* kTiles[] = {u"Setup", u"Exit", u"Shell", u"Boot Priority", u"Boot Override"};

class FrontPage : public SetupTest {
protected:
    // Setup is entered first, because the front page is then shown from within it. A failed
    // assertion here ends only this helper, and the calling test goes on.
    void EnterFrontPage() {
        EnterSetup();
        RunInSetup(ShowFrontPage);
        ASSERT_TRUE(Shows(u"Start")) << testing::PrintToString(Texts());
    }

    // Finds the list by its kind, so it serves both the row of tiles on the front page and the
    // boot order on the Boot Priority page: whichever page is shown decides.
    static ModelNode* Reorderable() {
        return FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::DragReorderList; });
    }

    // The tiles' texts from left to right.
    static std::vector<std::u16string> TileOrder() {
        std::vector<const ModelNode*> tiles;
        for (const Ref<ModelNode>& tile : Reorderable()->Children()) tiles.push_back(tile.Get());
        // Sorted by position on the screen, so that the result tells where the tiles stand,
        // whatever the order of the list's children.
        std::ranges::sort(tiles, {}, [](const ModelNode* tile) { return tile->GetView()->GetAbsX(); });
        std::vector<std::u16string> texts;
        for (const ModelNode* tile : tiles) texts.push_back(std::get<std::u16string>(tile->ShownValue()));
        return texts;
    }

    static const ModelNode* FindText(std::u16string_view text) {
        return FindNode(*ShownPage(),
                        [text](ModelNode& node) { return node.ShownValue() == SettingValue(std::u16string(text)); });
    }

    // Hands the list a finished order directly, without any pointer movement.
    // ADraggedTileKeepsItsPlaceWithTheSettings goes the long way, through the pointer.
    static void Drop(ModelNode& list, ItemOrder order) {
        WidgetAction dropped{.value = std::move(order)};
        list.Handle(WidgetEvent::Activated, dropped);
    }

    // The shown title would take each of its translations on a single line.
    static void ExpectOneLineInEveryLanguage(std::u16string_view title, uint16_t token) {
        const ModelNode* node = FindText(title);
        ASSERT_NE(node, nullptr) << Narrow(title);
        CLabel& label = *static_cast<CTextLabel*>(node->GetWidget())->GetLabel();
        // The title as first shown sets the height of one line; a translation that wraps would
        // measure taller.
        const int oneLine = label.MeasureHeight();
        std::string languages = GetPackageLanguages(kOwnStrings);
        for (size_t start = 0; start < languages.size();) {
            // The languages are separated by semicolons, and the last has none after it, so the
            // search's npos is cut to the length. With "en-US;fr-FR" the ends are 5 and 11, and
            // start then becomes 12, which ends the loop.
            const size_t end = std::min(languages.find(';', start), languages.size());
            const std::string language = languages.substr(start, end - start);
            start = end + 1;
            const std::u16string text = LookupHiiString(kOwnStrings, token, language);
            label.SetText(text);
            EXPECT_EQ(label.MeasureHeight(), oneLine) << language << ": " << Narrow(text);
        }
        // The translations were tried on the label that is on the screen, so it gets its own title
        // back before the test goes on.
        label.SetText(title);
    }

    static std::vector<uint16_t> StoredLayout() {
        const std::vector<uint8_t> bytes = VariableBytes(kLayoutName, kLayoutGuid);
        std::vector<uint16_t> order(bytes.size() / sizeof(uint16_t));
        std::memcpy(order.data(), bytes.data(), order.size() * sizeof(uint16_t));
        return order;
    }
};

// A stored order names each tile once; any other is taken for none.
TEST_F(FrontPage, TheTilesStandInTheirStoredOrder) {
    // The second order names 5 twice and leaves out 9, and the third names only three of the five
    // tiles. Both must give the default order.
    const struct {
        std::vector<uint16_t> stored;
        std::vector<std::u16string> shown;
    } cases[] = {
        {{9, 8, 7, 6, 5}, {u"Boot Override", u"Boot Priority", u"Shell", u"Exit", u"Setup"}},
        {{5, 5, 6, 7, 8}, {std::begin(kTiles), std::end(kTiles)}},
        {{9, 8, 7}, {std::begin(kTiles), std::end(kTiles)}},
    };
    for (const auto& order : cases) {
        // Stored before the boot begins, and each case has a boot of its own, so that every page
        // is built from the order under test.
        PutVariable(kLayoutName, kLayoutGuid, AsBytes(order.stored));
        RunBoot([&] {
            EnterFrontPage();
            EXPECT_THAT(TileOrder(), ElementsAreArray(order.shown)) << testing::PrintToString(order.stored);
        });
    }
}

TEST_F(FrontPage, ADraggedTileKeepsItsPlaceWithTheSettings) {
    RunBoot([&] {
        EnterFrontPage();
        const CView* setup = FindText(u"Setup")->GetView();
        const CView* exit = FindText(u"Exit")->GetView();
        const gfx::Point from = CentreOf(setup);
        // The drop point lies a third of Exit's width past its centre, so the dragged tile clearly
        // passes the middle of its neighbour.
        const gfx::Point to = CentreOf(exit) + gfx::Point{exit->GetWidth() / 3, 0};
        QueuePointer(from, 1);
        Machine().Settle();
        for (int step = 1; step <= 8; ++step) {
            // The button stays down while the pointer moves in eight steps, each handled before
            // the next. Multiplying before dividing makes the last step land exactly on to.x: over
            // 100 pixels the steps are 12, 25, 37 and so on up to 100.
            QueuePointer({from.x + (to.x - from.x) * step / 8, from.y}, 1);
            Machine().Settle();
        }
        QueuePointer(to, 0);
        Machine().RunFor(1s);
        EXPECT_THAT(TileOrder(), ElementsAre(u"Exit", u"Setup", u"Shell", u"Boot Priority", u"Boot Override"));
        // The drag alone does not end the run: the Setup tile leads back to the settings, where
        // F10 and Enter save and reset.
        Click(u"Setup");
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    // 6 is Exit and 5 is Setup, so the stored numbers tell the same order as the screen did.
    // Entering once more then shows that the order is read back.
    EXPECT_THAT(StoredLayout(), ElementsAre(6, 5, 7, 8, 9));
    EnterFrontPage();
    EXPECT_THAT(TileOrder(), ElementsAre(u"Exit", u"Setup", u"Shell", u"Boot Priority", u"Boot Override"));
}

// Esc asks to save and leave; Yes stores the new order at once, without a save of the settings. An order that the
// store refuses is reported, and the page stays.
TEST_F(FrontPage, TheBootPriorityPageStoresItsOrderWhenLeft) {
    for (const uint16_t number : {1, 2, 3}) AddOption(number, Loader::Returns);
    PutBootOrder({1, 2, 3});
    EnterFrontPage();
    Click(u"Boot Priority");
    EXPECT_TRUE(Shows(u"Boot Order"));
    ModelNode* list = Reorderable();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 3u);
    Drop(*list, {3, 1, 2});
    Press(kEscape);
    EXPECT_TRUE(Shows(u"Save configuration and exit?"));
    EXPECT_THAT(StoredBootOrder(), ElementsAre(1, 2, 3)) << "nothing is stored before the answer";

    // Only the first write of BootOrder fails, so the second attempt below goes through without
    // further setup.
    FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.subject = u"BootOrder", .times = 1});
    Press(kEnter);
    EXPECT_TRUE(Shows(u"EFI_DEVICE_ERROR"));
    EXPECT_THAT(StoredBootOrder(), ElementsAre(1, 2, 3));
    // This Enter closes the report. The dropped order has outlived the refused write, since the
    // next Esc and Enter store it without another drop.
    Press(kEnter);
    EXPECT_TRUE(Shows(u"Boot Order"));
    Press(kEscape);
    EXPECT_TRUE(Shows(u"Save configuration and exit?"));
    Press(kEnter);
    EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 1, 2));
    EXPECT_TRUE(Shows(u"Start"));
}

// The page is made once a run: an order dropped on it still waits when the page is opened again.
TEST_F(FrontPage, TheBootPriorityPageKeepsItsWaitingOrder) {
    for (const uint16_t number : {1, 2, 3}) AddOption(number, Loader::Returns);
    PutBootOrder({1, 2, 3});
    EnterFrontPage();
    Click(u"Boot Priority");
    ModelNode* list = Reorderable();
    ASSERT_NE(list, nullptr);
    Drop(*list, {3, 1, 2});
    // Leaves the page without Esc, so the question about saving is never asked and the order is
    // neither stored nor given up.
    RunInSetup(ShowFrontPage);
    Click(u"Boot Priority");
    // The same node, not merely an equal one, shows that the page was not built anew.
    EXPECT_EQ(Reorderable(), list);
    Press({kEscape, kEnter});
    EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 1, 2));
}

TEST_F(FrontPage, TitlesTakeEveryLanguageOnOneLine) {
    EnterFrontPage();
    ExpectOneLineInEveryLanguage(u"Start", str::kStart);
    Click(u"Boot Priority");
    ASSERT_TRUE(Shows(u"Boot Order"));
    ExpectOneLineInEveryLanguage(u"Boot", str::kBoot);
    Press({kEscape, kEnter});
    ASSERT_TRUE(Shows(u"Start"));
    // Four steps to the right lead from the first tile to the fifth, Boot Override. This counts on
    // the focus being back on the first tile after the Boot Priority page was left.
    Press({Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), kEnter});
    ASSERT_TRUE(Shows(u"BBS Menu"));
    ExpectOneLineInEveryLanguage(u"BBS Menu", str::kBbsMenu);
}

// Shown again, the page starts at its first tile, in sight, wherever the row had been scrolled to.
TEST_F(FrontPage, ComingBackFromABootPageTheFocusedTileIsInSight) {
    EnterFrontPage();
    // Going to the last tile scrolls the row, which is what could leave the first tile out of
    // sight on the way back.
    Press({Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), kEnter});
    ASSERT_TRUE(Shows(u"BBS Menu"));
    Press({kEscape, kEnter});
    ASSERT_TRUE(Shows(u"Start"));
    Machine().RunFor(1s);

    const CView* row = Reorderable()->GetView();
    const CView* tile = FocusedNode()->GetView();
    EXPECT_EQ(FocusedNode()->ShownValue(), SettingValue(std::u16string(u"Setup")));
    // Both edges are checked, so a tile that is only partly inside the row fails too.
    EXPECT_GE(tile->GetAbsX(), row->GetAbsX());
    EXPECT_LE(tile->GetAbsX() + tile->GetWidth(), row->GetAbsX() + row->GetWidth());
}

TEST_F(FrontPage, TheBootOverridePageStartsTheChosenEntry) {
    // Loaders that return hand control back to setup, which lets the test see the front page again
    // after the start.
    for (const uint16_t number : {1, 2}) AddOption(number, Loader::Returns);
    EnterFrontPage();
    // The last tile stands partly beyond the row's edge until the arrows bring it in.
    Press({Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), Scan(SCAN_RIGHT), kEnter});
    EXPECT_TRUE(Shows(u"BBS Menu"));
    Click(u"Option 2 (64MB) ");
    EXPECT_THAT(events, testing::Contains("boot 2"));
    EXPECT_TRUE(Shows(u"Start")) << "the front page comes back when the option returns";
}

}  // namespace
}  // namespace foyer::test
