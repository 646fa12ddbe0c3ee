#include "gui/widgets/controls/clock_display.h"
#include "gui/widgets/controls/date_time_editor.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using testing::ElementsAre;
using DateAndTime = ControlTest;

constexpr Style kEditor = {Width(200), FontSize(14), FieldWidth(60), FieldHeight(20)};

TEST_F(DateAndTime, TheClockTurnsTheYear) {
    SetRealTimeClock(2033, 12, 31, 23, 59, 58);
    const auto* clock = Make<CClockDisplay>(nullptr, {Size(180, 40)});
    const auto shown = [clock] { return clock->DateText() + u' ' + clock->TimeText() + u' ' + clock->WeekdayText(); };
    EXPECT_EQ(shown(), u"12/31/2033 23:59 Saturday");
    RunFor(2200ms);
    EXPECT_EQ(shown(), u"01/01/2034 00:00 Sunday");
    FailCalls(Service::GetTime, EFI_DEVICE_ERROR);
    RunFor(200ms);
    EXPECT_EQ(shown(), u"01/01/2034 00:00 Sunday");

    ClickAt({20, 20});
    ClickAt({160, 8});
    EXPECT_EQ(Committed().size(), 2u);
    clock->GetView()->RemoveFromParent();
    RunFor(200ms);
}

TEST_F(DateAndTime, FieldsWrapAndOnlyRealDatesAreCommitted) {
    auto* editor = MakeFilled<CDateEditor>(kEditor, SettingValueType::Date, DateTime{});
    const struct {
        DateTime from;
        std::vector<Key> keys;
        DateTime to;
    } cases[] = {
        {{2000, 2, 28}, {kUp}, {2000, 2, 29}},
        {{2001, 2, 28}, {kUp}, {2001, 2, 1}},
        {{2024, 3, 1}, {kDown}, {2024, 3, 31}},
        {{2023, 1, 31}, {kRight, kUp}, {2023, 2, 28}},
        {{2023, 1, 31}, {kRight, kUp, kUp}, {2023, 3, 31}},
        {{2023, 1, 31}, {kRight, kUp, kLeft, kUp}, {2023, 2, 1}},
        {{2100, 1, 29}, {kRight, kUp}, {2100, 2, 28}},
        {{2100, 12, 5}, {kLeft, kUp, kLeft, kUp}, {1990, 1, 5}},
        {{1980, 5, 5}, {kLeft, kDown}, {1979, 5, 5}},
    };
    for (const auto& c : cases) {
        editor->SetValue(c.from);
        Press(kEnter);
        for (const Key key : c.keys) Press(key);
        Press(kEnter);
        EXPECT_EQ(Committed(), Values{c.to}) << c.from.year;
        EXPECT_EQ(Focused(), editor);
    }
}

TEST_F(DateAndTime, TheFieldsBeforeTheLastAreSpacedOut) {
    const auto fieldTexts = [] {
        std::vector<std::u16string> texts;
        for (int field = 0; field < 3; ++field, Press(kRight)) {
            const CLabel* label = CGuiState::GetInstance().GetFocusGroup().GetFocus()->GetListener()->As<CLabel>();
            texts.push_back(label ? label->GetText() : u"(not a field)");
        }
        return texts;
    };
    MakeFilled<CDateEditor>(kEditor, SettingValueType::Date, DateTime{2024, 3, 5});
    Press(kEnter);
    EXPECT_THAT(fieldTexts(), ElementsAre(u" 05 ", u" 03 ", u"2024"));
    Press(kEscape);
    const auto* time = MakeFilled<CTimeEditor>({Like(kEditor), Position(0, 100), Background(0xFF203040)},
                                               SettingValueType::Time, DateTime{.hour = 7, .second = 9});
    Press(kEnter);
    EXPECT_THAT(fieldTexts(), ElementsAre(u" 07 ", u" 00 ", u"09"));

    // The texts and "Set" and "Cancel" take the background, and the arrows keep theirs.
    std::vector<Colour> backgrounds;
    for (const CView* part = CGuiState::GetInstance().GetFocusGroup().GetFocus()->GetParent()->GetFirstChild(); part;
         part = part->GetNextSibling()) {
        backgrounds.push_back(part->GetBackgroundColour());
    }
    EXPECT_THAT(backgrounds, ElementsAre(0, 0, 0, 0xFF203040, 0xFF203040, 0xFF203040, 0, 0, 0, 0xFF203040, 0xFF203040));
    EXPECT_EQ(time->GetLabel()->GetView()->GetBackgroundColour(), 0xFF203040);
}

// Enter sets and Escape cancels from any field, so the focus goes round the three fields only.
TEST_F(DateAndTime, TheFocusGoesRoundTheFieldsOnly) {
    auto* editor = MakeFilled<CDateEditor>(kEditor, SettingValueType::Date, DateTime{2024, 3, 5});
    auto* after = MakeFilled<Box>({Bounds(0, 300, 50, 50)}, SettingValueType::Text, u"");
    Focus(editor);
    CFocusGroup& group = CGuiState::GetInstance().GetFocusGroup();
    const auto highlighted = [&] {
        std::vector<std::u16string> texts;
        for (CView* part = group.GetFocus()->GetParent()->GetFirstChild(); part; part = part->GetNextSibling()) {
            const CLabel* field = part->GetListener() ? part->GetListener()->As<CLabel>() : nullptr;
            if (field && part->IsHighlighted()) texts.push_back(field->GetText());
        }
        return texts;
    };
    Press(kEnter);
    EXPECT_THAT(highlighted(), ElementsAre(u" 05 "));
    Press(kLeft);
    EXPECT_THAT(highlighted(), ElementsAre(u"2024"));
    EXPECT_EQ(group.FindNeighbour(FocusNeighbour::Next), after->GetView());

    // Greyed while open, it stays open until the user closes it.
    editor->SetState(WidgetState::Disabled);
    EXPECT_TRUE(editor->IsOpen());
    Press(kEscape);
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_THAT(Arguments(WidgetEvent::Timer), ElementsAre(kEditorOpened, kEditorClosed));
}

TEST_F(DateAndTime, ThePointerStepsSetsAndCancels) {
    const auto* editor = MakeFilled<CTimeEditor>(kEditor, SettingValueType::Time, DateTime{.second = 59});
    const int closedHeight = editor->GetView()->GetHeight();
    constexpr gfx::Point kHourDown{30, 50}, kSecondUp{150, 10}, kSet{30, 70}, kCancel{120, 70};
    Press(kEnter);
    for (const gfx::Point at : {kHourDown, kSecondUp, kSet}) ClickAt(at);
    Press(kEnter);
    for (const gfx::Point at : {kHourDown, kCancel}) ClickAt(at);
    EXPECT_EQ(Committed(), (Values{DateTime{.hour = 23}, {}}));
    EXPECT_EQ(editor->GetText(), u"23:00:00");

    Make<Box>(nullptr, {Bounds(0, 300, 50, 50)});
    Press(kEnter);
    ClickAt({10, 310});
    EXPECT_THAT(Arguments(WidgetEvent::Timer), ElementsAre(kEditorOpened, kEditorClosed));
    EXPECT_EQ(editor->GetView()->GetHeight(), closedHeight);
}

}  // namespace
}  // namespace foyer::test
