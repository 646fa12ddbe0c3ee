// The simplified page: the board's readings as they move, the performance mode, and the boot priority list.
#include "setupui/pages/simplified_page.h"

#include <array>

#include "base/protocol.h"
#include "base/text.h"
#include "board/forms/board_settings.h"
#include "board/platform/memory_profile.h"
#include "engine/options/records.h"
#include "foyer/hwmon_chip.h"
#include "foyer/memory_profile.h"
#include "foyer/setup_variable.h"
#include "generated/images.h"
#include "gui/application.h"
#include "gui/text/tooltip.h"
#include "gui/widgets/controls/fan_spinner.h"
#include "gui/widgets/controls/image_buttons.h"
#include "hwmon/board_info.h"
#include "hwmon/performance_mode.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/model/page_display.h"
#include "setupui/theme.h"
#include "tests/firmware/graphics.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"
#include "uefi/boot_manager.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

class SimplifiedPage : public SetupTest {
protected:
    // Setup opens on the simplified page; the fixture leaves it for the advanced view, and F7 comes back.
    void EnterSimplifiedPage(const std::string& boardOptions = {}) {
        EnterSetup(boardOptions);
        Press(Scan(SCAN_F7));
        ASSERT_TRUE(IsJyxPageShown());
    }

    // Drops the boot priority list's entries in a new order, as the list reports a drag.
    static void DropInOrder(ItemOrder order) {
        ModelNode* list =
            FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::DragReorderList; });
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Children().size(), order.size());
        WidgetAction dropped{.value = std::move(order)};
        list->Handle(WidgetEvent::Activated, dropped);
    }

    static bool ShowsPart(std::u16string_view part) {
        for (const std::u16string& text : Texts()) {
            if (text.find(part) != std::u16string::npos) return true;
        }
        return false;
    }
};

TEST_F(SimplifiedPage, OpensWithLiveReadingsAndF7GoesToTheAdvancedViewAndBack) {
    EnterSimplifiedPage("cpu-temperature=55 rail-3v3=2900");
    Machine().RunFor(4s);  // a round of the readings
    SaveScreenshot("simplified_page");
    EXPECT_TRUE(Shows(u"Jyx System Tuning"));
    EXPECT_TRUE(ShowsPart(u"DIMM_A2: \x1b[;45;mVirtual DDR4 UDIMM 8192MB 3200MHz"));
    EXPECT_TRUE(ShowsPart(u"DIMM_A1: \x1b[;45;mN/A"));
    EXPECT_GE(std::ranges::count(Texts(), std::u16string(u"\x1b[;45;mN/A")), 7) << "a line for each storage port";
    EXPECT_TRUE(Shows(u"Speed: 3600 MHz"));
    EXPECT_TRUE(Shows(u"55\u00B0C"));
    EXPECT_TRUE(Shows(u"\x1b[;37;mN/A"));  // the fourth chassis header has no fan
    EXPECT_TRUE(Shows(u"Normal"));

    Press(Scan(SCAN_F7));
    EXPECT_TRUE(IsAdvancedViewShown());
    EXPECT_TRUE(Shows(u"\x1b[;42;m2.900 V"));
    Press(Scan(SCAN_F7));
    EXPECT_TRUE(IsJyxPageShown());
}

TEST_F(SimplifiedPage, FansTurnAndTheTemperatureMoves) {
    EnterSimplifiedPage();
    std::vector<std::u16string> temperatures;
    for (int i = 0; i < 4; ++i) {
        Machine().RunFor(8s);
        for (const std::u16string& text : Texts()) {
            if (text.ends_with(u"\u00B0C") && text.size() <= 6) temperatures.push_back(text);
        }
    }
    std::sort(temperatures.begin(), temperatures.end());
    temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());
    EXPECT_GT(temperatures.size(), 1u) << "the temperature stood still";
    std::vector<const CFanSpinner*> spinners;
    FindNode(*ShownPage(), [&spinners](ModelNode& node) {
        if (node.Kind() == WidgetKind::FanSpinner) spinners.push_back(node.WidgetAs<CFanSpinner>());
        return false;
    });
    ASSERT_EQ(spinners.size(), 5u);
    EXPECT_NE(spinners.front()->ShownImageId(), art::kSpinnerIdle.id);  // the CPU fan turns
    EXPECT_EQ(spinners.back()->ShownImageId(), art::kSpinnerPump.id);   // the pump has no blades to turn
}

// A tick reads one sensor into its box. The rest of the page changes only by the user's hand and is not read again:
// the memory driver, which the profile's box asks, hears nothing.
TEST_F(SimplifiedPage, ATickReadsOnlyTheBoxesOfTheSensors) {
    EnterSimplifiedPage();
    auto* profiles = LocateProtocol<MemoryProfileProtocol>();
    ASSERT_NE(profiles, nullptr);
    static decltype(profiles->GetCurrent) original;
    static int asked;
    original = std::exchange(profiles->GetCurrent, [](MemoryProfileProtocol* self, uint8_t state[4]) EFIAPI {
        ++asked;
        return original(self, state);
    });
    asked = 0;
    TakeDrawnAreas();
    Machine().RunFor(8s);  // more than a round of the seven readings
    profiles->GetCurrent = original;
    EXPECT_EQ(asked, 0);

    const auto within = [](const ScreenArea& area, const ModelNode* box) {
        const gfx::Rect bounds = box->GetView()->GetBounds();
        return area.left >= size_t(bounds.left) && area.top >= size_t(bounds.top) &&
               area.left + area.width <= size_t(bounds.right) && area.top + area.height <= size_t(bounds.bottom);
    };
    const ModelNode* graph =
        FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::LineGraph; });
    const ModelNode* spinner =
        FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::FanSpinner; });
    ASSERT_TRUE(graph && spinner);
    const std::vector<ScreenArea> drawn = TakeDrawnAreas();
    EXPECT_TRUE(std::ranges::any_of(drawn, [&](const ScreenArea& area) { return within(area, graph->Parent()); }))
        << "the temperature's box was not drawn again";
    EXPECT_TRUE(std::ranges::any_of(drawn, [&](const ScreenArea& area) { return within(area, spinner->Parent()); }))
        << "no fan's row was drawn again";
}

// Another driver's form set that changes while the simplified page is shown: the page stays, and the advanced view
// shows the new form when it comes back, by F7 or as the page to return to.
TEST_F(SimplifiedPage, AFormSetChangedBehindThePageIsShownWhenTheAdvancedViewComesBack) {
    using namespace ifr;
    static constexpr EFI_GUID kPumpGuid = "0D6A4E21-7C38-4B59-A1F2-5E8B93C0D467"_guid;
    FormDriver pump{kPumpGuid};
    pump.storage = {40, 50, 60};
    uint16_t prompts = 3;
    const auto publish = [&pump, &prompts] {
        Ops questions;
        for (uint16_t prompt = 3; prompt <= prompts; ++prompt)
            questions = {questions, Numeric({.id = prompt, .offset = uint16_t(prompt - 3), .prompt = prompt})};
        pump.Publish(FormSet(kPumpGuid, {VarStore(1, kPumpGuid, "Pump", 3), Form(1, questions)}),
                     {{kFormSetTitle, u"Pump Settings"}, {3, u"Pump Speed"}, {4, u"Pump Rate"}, {5, u"Pump Limit"}});
    };
    publish();
    EnterSetup();
    Open({u"Advanced", u"Pump Settings"});
    ASSERT_TRUE(Shows(u"Pump Speed"));

    Press(Scan(SCAN_F7));
    prompts = 4;
    publish();
    Machine().RunFor(2s);
    EXPECT_TRUE(IsJyxPageShown());
    Press(Scan(SCAN_F7));
    ASSERT_TRUE(IsAdvancedViewShown());
    EXPECT_TRUE(Shows(u"Pump Speed") && Shows(u"Pump Rate"));

    // Behind a box, which shows the advanced view again as the page to return to.
    Press(Scan(SCAN_F10));
    ASSERT_FALSE(IsAdvancedViewShown());
    prompts = 5;
    publish();
    Machine().RunFor(2s);
    Press(kEscape);
    ASSERT_TRUE(IsAdvancedViewShown());
    EXPECT_TRUE(Shows(u"Pump Limit"));
}

// The board's forms say what its modules and the driver's build say: how much memory there is, and which release.
// Escape leaves the page as it is: only the advanced view asks whether to leave setup.
TEST_F(SimplifiedPage, EscapeAsksNothing) {
    EnterSimplifiedPage();
    Click(u"Normal");
    const ModelNode* focused = FocusedNode();
    Press(kEscape);
    EXPECT_TRUE(IsJyxPageShown());
    EXPECT_EQ(FocusedNode(), focused);
    EXPECT_TRUE(Shows(u"Vorn Optimal"));
}

TEST_F(SimplifiedPage, TheMainTabAgreesWithThePage) {
    EnterSimplifiedPage("dimms=0,1,3");
    EXPECT_TRUE(Shows(u"Memory: 24576 MB (DDR4 3200MHz)"));
    EXPECT_TRUE(Shows(u"KRG M100-BASE SERIES    BIOS Ver. " + Widen(RunningVersion())));
    Press(Scan(SCAN_F7));
    Open({u"Main"});
    EXPECT_EQ(ValueOf(u"Total Memory"), u"24576 MB");
    EXPECT_EQ(ValueOf(u"BIOS Version"), Widen(RunningVersion()));
    EXPECT_EQ(ValueOf(u"Build Date"), Widen(RunningReleaseDate()));
}

TEST_F(SimplifiedPage, TheFanButtonTellsWhatItOpens) {
    EnterSimplifiedPage();
    const ModelNode* button = FindNode(*ShownPage(), [](ModelNode& node) {
        return node.Kind() == WidgetKind::PushButton &&
               node.ShownValue() == SettingValue(std::u16string(u"Aerol Control"));
    });
    ASSERT_NE(button, nullptr);
    QueuePointer(CentreOf(button->GetView()));
    Machine().Settle();
    EXPECT_TRUE(CApplication::GetInstance().GetToolTip()->GetView()->IsVisible());
    EXPECT_EQ(CApplication::GetInstance().GetToolTip()->GetText(), u"Adjust your CPU & chassis fan");
}

size_t ListedStoragePorts() {
    const ModelNode* title = FindNode(*ShownPage(), [](ModelNode& node) {
        return node.ShownValue() == SettingValue(std::u16string(u"SATA Information"));
    });
    if (!title) {
        ADD_FAILURE() << "no storage box";
        return 0;
    }
    const auto& box = title->Parent()->Children();
    const auto ports = std::ranges::find(box, WidgetKind::VerticalList, &ModelNode::Kind);
    return ports != box.end() ? (*ports)->Children().size() : 0;
}

TEST_F(SimplifiedPage, StoragePortsAreNotListedInRaidMode) {
    RunBoot([&] {
        EnterSetup();
        Open({u"Advanced", u"SATA Configuration"});
        Choose(u"SATA Mode", u"RAID");
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EnterSimplifiedPage();
    EXPECT_EQ(ListedStoragePorts(), 0u);
}

// Without "Setup" the mode is not known, and the ports are not listed either.
TEST_F(SimplifiedPage, StoragePortsAreNotListedWithoutTheSetupVariable) {
    EnterSimplifiedPage("without=forms");
    EXPECT_EQ(ListedStoragePorts(), 0u);
}

TEST_F(SimplifiedPage, AChosenModeIsKeptAndShownAgain) {
    RunBoot([&] {
        EnterSimplifiedPage();
        const auto pictures = [] {
            std::vector<uint16_t> ids;
            FindNode(*ShownPage(), [&](ModelNode& node) {
                if (node.Kind() == WidgetKind::FadeImageButton) {
                    ids.push_back(node.WidgetAs<CFadeImageButton>()->Looks().face[Look::Normal].packaged.id);
                }
                return false;
            });
            return ids;
        };
        EXPECT_THAT(pictures(), testing::UnorderedElementsAre(art::kModeSignNormal.id, art::kModeDialNormal.id));
        Click(u"Normal");  // steps to the next mode
        EXPECT_TRUE(Shows(u"Vorn Optimal"));
        EXPECT_THAT(pictures(), testing::UnorderedElementsAre(art::kModeSignOptimal.id, art::kModeDialOptimal.id));
        SaveScreenshot("performance_mode");
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EXPECT_EQ(VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid)->performanceMode, 2);
    EnterSimplifiedPage();
    EXPECT_TRUE(Shows(u"Vorn Optimal"));
}

// A mode chosen on the page is put in force when the page is left; what the user then tunes by hand is the mode
// that the page shows on its return and that the save keeps.
TEST_F(SimplifiedPage, ATuningChangeAfterAChosenModeIsShownAndSaved) {
    RunBoot([&] {
        EnterSimplifiedPage();
        Click(u"Normal");  // on to "Vorn Optimal"
        Press(Scan(SCAN_F7));
        Open({u"Tuning"});
        EXPECT_EQ(ValueOf(u"Performance Headroom"), u"On") << "the mode was put in force on the way";
        Activate(u"Performance Headroom");
        Press(Scan(SCAN_F7));
        ASSERT_TRUE(IsJyxPageShown());
        EXPECT_TRUE(Shows(u"Customized"));
        EXPECT_FALSE(Shows(u"Vorn Optimal"));
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EXPECT_EQ(VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid)->performanceMode, 3);
    const auto overclock = VariableAs<board::OverclockBytes>(kOverclockSettingsName, kOverclockSettingsGuid);
    EXPECT_EQ(overclock->performanceHeadroom, 0);
    EXPECT_EQ(overclock->powerSaving, 0);
}

// Every showing loads the fan model again; other drivers still find it in one place.
TEST_F(SimplifiedPage, TheFanModelIsPublishedOnceHoweverOftenThePageIsShown) {
    EnterSimplifiedPage();
    for (int showing = 0; showing < 20; ++showing) Press({Scan(SCAN_F7), Scan(SCAN_F7)});
    ASSERT_TRUE(IsJyxPageShown());
    EXPECT_EQ(LocateHandles(kFanCurveModelProtocolGuid).size(), 1u);
}

// Where the mode arrows lead from "Normal", three steps each way, on a board and processor.
struct ModeArrows {
    const char* board;
    std::array<const char16_t*, 3> right, left;
};

class PerformanceModeArrows : public SimplifiedPage, public testing::WithParamInterface<ModeArrows> {
protected:
    // The arrows are the tuning panel's buttons without a text, left and right of the mode's name.
    static ModelNode& Arrow(bool right) {
        std::vector<ModelNode*> arrows = NodesOfKind(WidgetKind::PushButton);
        std::erase_if(arrows, [](ModelNode* node) {
            const auto* text = std::get_if<std::u16string>(&node->ShownValue());
            return text && !text->empty();
        });
        std::ranges::sort(arrows, {}, [](ModelNode* node) { return node->GetView()->GetAbsX(); });
        return *(right ? arrows.back() : arrows.front());
    }
    void Step(bool right) {
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(CentreOf(Arrow(right).GetView()), buttons);
            Machine().Settle();
        }
    }
};

TEST_P(PerformanceModeArrows, GoRoundTheModesThatThePlatformTakes) {
    EnterSimplifiedPage(GetParam().board);
    ASSERT_TRUE(Shows(u"Normal"));
    for (const char16_t* mode : GetParam().right) {
        Step(true);
        EXPECT_TRUE(Shows(mode)) << Narrow(mode);
    }
    for (const char16_t* mode : GetParam().left) {
        Step(false);
        EXPECT_TRUE(Shows(mode)) << Narrow(mode);
    }
}

// From the last mode that can be chosen the right arrow wraps to the first: "Power Saving", except where the platform
// does not take it.
INSTANTIATE_TEST_SUITE_P(
    SimplifiedPage, PerformanceModeArrows,
    testing::Values(
        ModeArrows{"", {u"Vorn Optimal", u"Power Saving", u"Normal"}, {u"Power Saving", u"Vorn Optimal", u"Normal"}},
        ModeArrows{
            "platform-type=3", {u"Vorn Optimal", u"Normal", u"Vorn Optimal"}, {u"Normal", u"Vorn Optimal", u"Normal"}},
        ModeArrows{
            "platform-type=4", {u"Vorn Optimal", u"Normal", u"Vorn Optimal"}, {u"Normal", u"Vorn Optimal", u"Normal"}},
        ModeArrows{
            "platform-type=5", {u"Vorn Optimal", u"Normal", u"Vorn Optimal"}, {u"Normal", u"Vorn Optimal", u"Normal"}},
        ModeArrows{"platform-type=6",
                   {u"Vorn Optimal", u"Power Saving", u"Normal"},
                   {u"Power Saving", u"Vorn Optimal", u"Normal"}},
        ModeArrows{"processor-signature=0x00800F82",
                   {u"Vorn Optimal", u"Normal", u"Vorn Optimal"},
                   {u"Normal", u"Vorn Optimal", u"Normal"}}));

// The three captions name the ends and the middle of the dial: they stand beside it, top to bottom, and none under
// the small sign, which shows the mode that is chosen and is not one of them.
TEST_F(SimplifiedPage, TheModeCaptionsAreTheDialsScaleBesideIt) {
    EnterSimplifiedPage();
    std::vector<const CView*> pictures;
    for (const ModelNode* node : NodesOfKind(WidgetKind::FadeImageButton)) pictures.push_back(node->GetView());
    ASSERT_EQ(pictures.size(), 2u);
    const auto width = [](const CView* view) { return view->GetWidth(); };
    const CView* dial = width(pictures[0]) > width(pictures[1]) ? pictures[0] : pictures[1];
    const CView* panel = dial->GetParent();

    int above = dial->GetAbsY();
    for (const char16_t* caption : {u"Performance", u"Quiet", u"Energy Saving"}) {
        const ModelNode* node = FindNode(*ShownPage(), [&](ModelNode& found) {
            return found.Kind() == WidgetKind::TextLabel && found.ShownValue() == SettingValue(std::u16string(caption));
        });
        ASSERT_NE(node, nullptr) << Narrow(caption);
        const CView* view = node->GetView();
        for (const CView* picture : pictures) {
            EXPECT_GE(view->GetAbsX(), picture->GetAbsX() + picture->GetWidth()) << Narrow(caption);
        }
        EXPECT_LE(view->GetAbsX() + view->GetWidth(), panel->GetAbsX() + panel->GetWidth()) << Narrow(caption);
        EXPECT_GE(view->GetAbsY(), above) << Narrow(caption);
        above = view->GetAbsY() + view->GetHeight();
    }
    EXPECT_LE(above, dial->GetAbsY() + dial->GetHeight());
}

// The preview's curve is laid out in the graph's own pixels, so on a larger screen it still reaches full duty near
// the graph's right end, as it does at the design size, and not halfway across.
TEST_F(SimplifiedPage, TheFanPreviewFillsItsGraphAtAnySize) {
    screen = {1920, 1080};
    EnterSimplifiedPage();
    Machine().RunFor(1s);
    const ModelNode* graph = nullptr;  // the lower of the two graphs: the temperature's stands above
    FindNode(*ShownPage(), [&](ModelNode& node) {
        const bool lower = !graph || node.GetView()->GetAbsY() > graph->GetView()->GetAbsY();
        if (node.Kind() == WidgetKind::LineGraph && lower) graph = &node;
        return false;
    });
    ASSERT_NE(graph, nullptr);
    const CView* view = graph->GetView();
    const auto amberIn = [&](int row) {
        for (int x = 0; x < view->GetWidth(); ++x) {
            if (ScreenPixel(view->GetAbsX() + x, view->GetAbsY() + row) == (theme::kAmber & 0xFFFFFF)) return x;
        }
        return -1;
    };
    int top = -1;
    for (int row = 0; row < view->GetHeight() && top < 0; ++row) top = amberIn(row);
    EXPECT_GT(top, view->GetWidth() * 3 / 4) << "the curve reaches full duty at x " << top;
}

TEST_F(SimplifiedPage, AMemoryProfileGoesToTheMemoryDriverAtOnce) {
    RunBoot([&] {
        EnterSimplifiedPage();
        ModelNode* combo = FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::ComboBox; });
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->ShownValue(), SettingValue(OptionIndex{2}));  // Disabled, after both profiles
        EXPECT_EQ(std::get<OptionTexts>(combo->ShownOptions()).items,
                  (std::vector<std::u16string>{u"Profile#1", u"Profile#2", u"Disabled"}));
        for (const uint8_t buttons : {0, 1, 0}) {
            QueuePointer(CentreOf(combo->GetView()), buttons);
            Machine().Settle();
        }
        Press({Scan(SCAN_UP), kEnter});  // from Disabled to the second profile
        EXPECT_TRUE(Shows(u"DDR4-4000 18-22-22-42 1.40V"));
        SaveScreenshot("memory_profile");
        EXPECT_EQ(VariableAs<uint8_t>(board::kMemoryProfileChoiceName, board::kMemoryProfileChoiceGuid), 1);
        Press({Scan(SCAN_F7), kEscape, kEnter});  // leaves without saving: the driver has the profile already
        EXPECT_NE(Machine().Finish(), GuestState::Reset);
    });
    EnterSimplifiedPage();
    EXPECT_TRUE(Shows(u"DDR4-4000 18-22-22-42 1.40V"));
}

// The defaults show the profile as "Disabled", whatever the memory driver has in force.
TEST_F(SimplifiedPage, AfterTheDefaultsTheMemoryProfileReadsDisabled) {
    EnterSimplifiedPage();
    ModelNode* combo = FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::ComboBox; });
    ASSERT_NE(combo, nullptr);
    RunInSetup([] {
        auto* profiles = LocateProtocol<MemoryProfileProtocol>();
        ASSERT_NE(profiles, nullptr);
        profiles->Select(profiles, 1);
    });
    Press({Scan(SCAN_F7), Scan(SCAN_F7)});
    ASSERT_TRUE(Shows(u"DDR4-4000 18-22-22-42 1.40V"));
    ASSERT_EQ(combo->ShownValue(), SettingValue(OptionIndex{1}));
    Press({Scan(SCAN_F5), kEnter});
    EXPECT_FALSE(Shows(u"DDR4-4000 18-22-22-42 1.40V"));
    EXPECT_EQ(combo->ShownValue(), SettingValue(OptionIndex{2}));
}

TEST_F(SimplifiedPage, WithoutProfilesOnTheModulesOnlyDisabledIsOffered) {
    EnterSimplifiedPage("memory-profiles=0");
    ModelNode* combo = FindNode(*ShownPage(), [](ModelNode& node) { return node.Kind() == WidgetKind::ComboBox; });
    EXPECT_EQ(std::get<OptionTexts>(combo->ShownOptions()).items, std::vector<std::u16string>{u"Disabled"});
    EXPECT_EQ(combo->ShownValue(), SettingValue(OptionIndex{0}));
}

TEST_F(SimplifiedPage, DraggingAroundHiddenAndDisabledOptionsSavesExactlyThatOrder) {
    std::vector<uint16_t> order;
    for (uint16_t number = 1; number <= 12; ++number) {
        AddOption(number, Loader::Boots, number != 9);
        if (number != 9) order.push_back(number);
    }
    order.push_back(9);  // where the boot manager puts a disabled option
    PutVariable(BootOptions().VariableName(5), EFI_GLOBAL_VARIABLE_GUID,
                LoadOptionBytes(u"Hidden", DevicePath(disk.path), LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN));
    PutBootOrder(order);
    RunBoot([&] {
        EnterSimplifiedPage();
        const ModelNode* list = NodesOfKind(WidgetKind::DragReorderList).at(0);
        EXPECT_EQ(list->Children().at(0)->Id(), 47230u) << "a hard disk's entry";
        DropInOrder({2, 3, 4, 6, 7, 8, 10, 11, 12, 1});  // the first behind the last
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    // The hidden and the disabled option keep their places; the listed ones take theirs in the new order.
    EXPECT_THAT(StoredBootOrder(), ElementsAreArray({2, 3, 4, 6, 5, 7, 8, 10, 11, 12, 1, 9}));
}

// A box over the page gives the focus back to the boot entry that was chosen last, and "Switch all" shows the list
// from its first entry, however far it was scrolled.
TEST_F(SimplifiedPage, TheBootListKeepsItsEntryAndSwitchAllShowsItFromTheTop) {
    std::vector<uint16_t> order;
    for (uint16_t number = 1; number <= 16; ++number) {
        AddOption(number, Loader::Boots);
        order.push_back(number);
    }
    PutBootOrder(order);
    EnterSimplifiedPage();
    ModelNode* list = NodesOfKind(WidgetKind::DragReorderList).at(0);
    ModelNode& last = *list->Children().back();
    Click(std::get<std::u16string>(list->Children().at(2)->ShownValue()));
    while (FocusedNode() != &last) Press(Scan(SCAN_DOWN));
    Press(kEnter);
    Press({Scan(SCAN_F10), kEscape});
    ASSERT_TRUE(IsJyxPageShown());
    EXPECT_EQ(FocusedNode(), &last);
    const CView* first = list->Children().front()->GetView();
    ASSERT_LT(first->GetAbsY(), list->GetView()->GetAbsY()) << "the list shows its end";

    Click(u"Switch all");
    EXPECT_GE(first->GetAbsY(), list->GetView()->GetAbsY());
}

TEST_F(SimplifiedPage, ADroppedOrderIsGoneOnceTheDefaultsAreLoaded) {
    for (const uint16_t number : {1, 2, 3}) AddOption(number, Loader::Boots);
    PutBootOrder({1, 2, 3});
    RunBoot([&] {
        EnterSimplifiedPage();
        DropInOrder({3, 1, 2});
        Press({Scan(SCAN_F5), kEnter});
        Press({Scan(SCAN_F10), kEnter});
        EXPECT_EQ(Machine().Finish(), GuestState::Reset);
    });
    EXPECT_THAT(StoredBootOrder(), ElementsAreArray({1, 2, 3}));
}

}  // namespace
}  // namespace foyer::test
