#include "gui/widgets/controls/image_buttons.h"
#include "gui/widgets/controls/list_item.h"
#include "gui/widgets/controls/push_button.h"
#include "gui/widgets/controls/side_button_item.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "tests/gui/widgets/control_fixture.h"

namespace foyer::test {
namespace {

using namespace style;
using testing::ElementsAre;
using Buttons = ControlTest;

constexpr Style kSmall = {Size(100, 30)};

TEST_F(Buttons, ALabelTakesTheHeightOfItsLines) {
    auto* label =
        MakeWithText<CTextLabel>({Width(100), FitHeight(), FixedHeight(40), FontSize(12), MarginY(5)}, u"One");
    EXPECT_EQ(label->GetView()->GetHeight(), 40);
    label->SetValue(u"One\ntwo\nthree");
    EXPECT_EQ(label->GetView()->GetHeight(), label->GetLabel()->GetView()->GetHeight() + 10);
    ClickAt({10, 10});
    EXPECT_EQ(Take(WidgetEvent::LabelClicked).size(), 1u);
    label->SetValue(u"");
    EXPECT_EQ(label->GetView()->GetHeight(), 0);
}

// A title is centred on its picture unless placed, and a long one wraps within its 50 pixels.
TEST_F(Buttons, ATitledImageButtonCentresAndWrapsItsTitle) {
    const auto* centred = MakeWithText<CTitledImageButton>({Size(100, 60), FontSize(12)}, u"1.2 V");
    const CView* title = centred->GetLabel()->GetView();
    EXPECT_EQ(title->GetWidth(), 50);
    EXPECT_EQ(title->GetX(), (100 - 3) / 2 - 25);
    EXPECT_EQ(title->GetY(), 30 - title->GetHeight() / 2);
    const int oneLine = title->GetHeight();
    Settle();
    const auto lit = [](gfx::Point at) { return (PixelAt(at) & 0xFF) > 0x80; };
    int firstLit = title->GetAbsX();
    while (firstLit < title->GetAbsX() + 50 && !lit({firstLit, CentreOf(title).y})) ++firstLit;
    EXPECT_LT(firstLit, title->GetAbsX() + 4) << "the title starts at the left of its 50 pixels";

    EXPECT_EQ(title->GetBackgroundColour(), 0u);

    const auto* placed = MakeWithText<CTitledImageButton>(
        {Size(100, 60), FontSize(12), TitleX(10), Background(0xFF102030), TextColour(0xFF405060)}, u"tRFC2 tRFC4");
    const CView* wrapped = placed->GetLabel()->GetView();
    EXPECT_EQ(wrapped->GetBackgroundColour(), 0xFF102030u) << "the title stands on the style's background";
    EXPECT_EQ(wrapped->GetForegroundColour(), gfx::kWhite);
    EXPECT_EQ(wrapped->GetX(), 10);
    EXPECT_EQ(wrapped->GetY(), -1);
    EXPECT_GT(wrapped->GetHeight(), oneLine);
}

// A selected one has the focused background, faint, even where that is not set.
TEST_F(Buttons, ASelectedButtonIsFaintlyShaded) {
    auto* plain = MakeWithText<CPushButton>({Like(kSmall), Background(0xFF102030)}, u"Go");
    Focus(MakeWithText<CPushButton>(kSmall, u"Other"));
    plain->GetView()->SetSelected(true);
    plain->SelectedChanged();
    EXPECT_EQ(plain->GetView()->GetBackgroundColour(), 0x14000000u);
}

// A text given directly leaves a button with its icon beside the text as wide as it was.
TEST_F(Buttons, ATextGivenDirectlyKeepsTheWidth) {
    auto* button = MakeWithText<CPushButton>({Like(kSmall), IconSide(IconPlacement::Left)}, u"Go");
    const int width = button->GetView()->GetWidth();
    button->SetText(u"A good deal longer");
    EXPECT_EQ(button->GetView()->GetWidth(), width);
    EXPECT_EQ(button->GetLabel()->GetText(), u"Go");
}

template <typename Widget>
class AnyButton : public ControlTest {};
using ButtonKinds = testing::Types<CPushButton, CPictureButton, CFocusListItem>;
TYPED_TEST_SUITE(AnyButton, ButtonKinds, );

TYPED_TEST(AnyButton, ReportsClickAndEnterButNoClickWhileDisabled) {
    auto* button = this->template MakeWithText<TypeParam>(kSmall, u"Go");
    this->ClickAt({10, 10});
    this->Press(kEnter);
    button->SetState(WidgetState::Disabled);
    this->ClickAt({10, 10});
    EXPECT_EQ(this->Committed().size(), 2u);

    button->SetState(WidgetState::Normal);
    button->SetCallback([button](void*, WidgetAction& action) {
        if (action.event == WidgetEvent::Activated) button->GetView()->RemoveFromParent();
    });
    button->Activate();
    EXPECT_EQ(this->Focused(), nullptr);
}

TEST_F(Buttons, ATabIsActivatedByTheFocusAndNotAgainByTheClick) {
    MakeWithText<CPushButton>({Like(kSmall), ActivateOnFocus()}, u"Tab");
    ClickAt({10, 10});
    EXPECT_EQ(Committed().size(), 1u);
}

TEST_F(Buttons, HoverIsReportedOnceAndEndsBeforeAnActivation) {
    auto* button = MakeWithText<CPushButton>({Like(kSmall), ReportHover()}, u"Tip");
    std::vector<WidgetEvent> events;
    button->SetCallback([&](void*, WidgetAction& action) { events.push_back(action.event); });
    MoveTo({10, 10});
    ClickAt({20, 10});
    EXPECT_THAT(events, ElementsAre(WidgetEvent::HoverBegan, WidgetEvent::HoverEnded, WidgetEvent::Activated));
}

// A click on the body runs the main action, as F4 does: for a pointer with two buttons, it is the only way to it. The
// icon's strip is as high as the content, which the margins make 20 here.
TEST_F(Buttons, ASideItemTellsItsBodyFromItsIcon) {
    MakeWithText<CSideButtonItem>({Like(kSmall), MarginY(5)}, u"Item");
    ClickAt({77, 10});
    ClickAt({78, 10});
    ClickAt({78, 20});
    ClickAt({78, 21});
    Press({Scan(SCAN_F4), Scan(SCAN_DELETE), kEnter});
    EXPECT_THAT(Arguments(WidgetEvent::Activated),
                ElementsAre(kMainAction, kIconAction, kIconAction, kMainAction, kMainAction, kIconAction));
}

TEST_F(Buttons, ASwitchProposesTheOtherValueUnlessDisabled) {
    auto* toggle = MakeFilled<CToggleSwitch>(kSmall, SettingValueType::Boolean, true);
    ClickAt({40, 10});
    ClickAt({60, 10});
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetValue(false);
    ClickAt({50, 10});
    ClickAt({40, 10});
    Press(kEnter);
    toggle->SetState(WidgetState::Disabled);
    EXPECT_TRUE(toggle->Command(UiActionCode::Select));
    EXPECT_EQ(Committed(), (Values{false, true, true}));
}

TEST_F(Buttons, ADisabledSwitchLetsGoOfThePointerSilently) {
    auto* toggle = MakeFilled<CToggleSwitch>(kSmall, SettingValueType::Boolean, true);
    MoveTo({50, 10});
    toggle->SetState(WidgetState::Disabled);
    MoveTo({300, 300});
    EXPECT_THAT(Take(WidgetEvent::HoverEnded), testing::IsEmpty());
    EXPECT_FALSE(toggle->IsHovered());
}

// Without texts a new style's pictures wait for the next value.
TEST_F(Buttons, ASwitchWithoutTextsRestyledKeepsItsPicture) {
    constexpr uint16_t kOld = 1837, kNew = 1844;
    auto* toggle = MakeFilled<CToggleSwitch>({Like(kSmall), ToggleTexts(ToggleMode::NoTexts), OffImageId(kOld)},
                                             SettingValueType::Boolean, false);
    const gfx::Bitmap* shown = toggle->GetContentView()->GetImage();
    toggle->ApplyProperties(BuildPropertyList({OffImageId(kNew)}));
    EXPECT_EQ(toggle->GetContentView()->GetImage(), shown);
    toggle->SetValue(false);
    EXPECT_NE(toggle->GetContentView()->GetImage(), shown);
}

TEST_F(Buttons, ARestartedFadeEndsWithTheNewPictureInPlace) {
    constexpr uint16_t kOld = 1837, kNew = 1844;
    auto* button = Make<CFadeImageButton>(nullptr, {Size(40, 40), ImageId(kNew)});
    Settle();
    const std::vector<uint32_t> atRest(FrameBuffer().begin(), FrameBuffer().end());
    for (const bool grow : {false, true}) {
        button->SetGrowMode(grow);
        for (const uint16_t id : {kOld, kNew}) {
            button->SetImageId(id);
            button->StartTransition();
            RunFor(100ms);
        }
        RunFor(200ms);
        EXPECT_FALSE(std::ranges::equal(FrameBuffer(), atRest));
        RunFor(200ms);
        EXPECT_TRUE(std::ranges::equal(FrameBuffer(), atRest));
    }
}

}  // namespace
}  // namespace foyer::test
