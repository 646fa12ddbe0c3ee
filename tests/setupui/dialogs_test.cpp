// The dialogs and the setup services, called as another driver calls them.
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "foyer/lighting_setting.h"
#include "foyer/setup_service.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"
#include "gui/application.h"
#include "gui/render/render_manager.h"
#include "gui/text/tooltip.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/model/page_display.h"
#include "setupui/services.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Every test starts with setup entered and calls the protocols as another driver would. A call
// that opens a box goes through RunInSetup, which returns while the box is still open; the test
// then works the box with keys and clicks, and the results arrive in the test's own variables when
// the box closes.
class Dialogs : public SetupTest {
protected:
    void SetUp() override {
        // Added before EnterSetup, so that the option is already there when setup starts.
        AddOption(1, Loader::Boots);
        EnterSetup();
    }

    static const PostManagerProtocol& Boxes() { return *LocateProtocol<PostManagerProtocol>(); }
    // Also called after setup has ended: the protocol must still be found then, and its services
    // answer with errors.
    static const SetupServiceProtocol& Services() { return *LocateProtocol<SetupServiceProtocol>(); }

    // The box is still open when this returns, so the text pointer and the type are copied into
    // the lambda and the answer alone is a reference. The caller's variable must outlive the box,
    // since it is written when the box closes; the status is checked then too.
    void Ask(const char16_t* text, BoxType type, uint8_t& answer) {
        RunInSetup([=, &answer] { EXPECT_EQ(Boxes().PostMessageBox(u"Title", text, type, &answer), EFI_SUCCESS); });
    }
};

TEST_F(Dialogs, AMessageBoxHasTheButtonsOfItsTypeAndBlocksTheHotKeys) {
    // 0xFF is no button's answer. Answers count the buttons from the left: Yes and Ok are 0, No
    // and Cancel are 1.
    uint8_t answer = 0xFF;
    Ask(u"Text", BoxType::Ok, answer);
    // F10 would lead to the save if it got through; the three texts below show that nothing joined
    // the box.
    Press(Scan(SCAN_F10));
    EXPECT_THAT(Texts(), ElementsAre(u"Title", u"Text", u"Ok"));
    // Escape answers 1 although Ok is the single button, at index 0. Enter on that button answers
    // 0, as the inner box further down shows.
    Press(kEscape);
    EXPECT_EQ(answer, 1);

    Ask(u"Text", BoxType::YesNo, answer);
    EXPECT_THAT(Texts(), ElementsAre(u"Title", u"Text", u"Yes", u"No"));
    Click(u"Yes");
    EXPECT_EQ(answer, 0);

    Ask(u"Text", BoxType::OkCancel, answer);
    // The first button has the focus when the box opens, so one Right reaches Cancel, index 1.
    Press({Scan(SCAN_RIGHT), kEnter});
    EXPECT_EQ(answer, 1);

    Press(Scan(SCAN_F1));
    EXPECT_TRUE(Shows(u"F5: Optimized Defaults"));
    SaveScreenshot("general_help");
}

TEST_F(Dialogs, ANumberOutOfItsRangeIsRefusedWithABoxAndShowsItsValueAgain) {
    Open({u"Tuning"});
    Choose(u"Overclock Tuner", u"Manual");
    // 5 is outside the range the question accepts. Once the box is closed the field shows 100, not
    // the typed 5.
    Enter(u"Base Clock (MHz)", u"5");
    EXPECT_THAT(Texts(), ElementsAre(u"ERROR", u"Invalid Input Range", u"Ok"));
    Press(kEnter);
    EXPECT_EQ(ValueOf(u"Base Clock (MHz)"), u"100");
    EXPECT_FALSE(Shows(u"Invalid Input Range"));
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_EQ(FocusedNode()->Kind(), WidgetKind::EditBox) << "the field keeps the focus, to be typed again";
}

// Leaving such a number, by Down or by a click on another question, brings the box too, after which the number has
// the focus again, and it alone looks focused.
TEST_F(Dialogs, LeavingANumberOutOfItsRangeGivesItTheFocusBack) {
    Open({u"Tuning"});
    Choose(u"Overclock Tuner", u"Manual");
    // Focusing each question in turn yields its node. The base clock comes last because the loop
    // types into whatever has the focus.
    Focus(u"Memory Frequency");
    ModelNode* const other = FocusedNode();
    Focus(u"Base Clock (MHz)");
    ModelNode* const field = FocusedNode();
    // The widgets that take keys; a row shows the band of the one in it.
    const auto focused = [] {
        std::vector<ModelNode*> shown;
        // The callback returns false for each node, so the search does not stop early and serves
        // as a walk over the whole page.
        FindNode(*ShownPage(), [&shown](ModelNode& node) {
            const CWidget* widget = node.GetWidget();
            if (widget && widget->GetView()->IsFocusable() && widget->IsFocused()) shown.push_back(&node);
            return false;
        });
        return shown;
    };
    // The second round builds on what the first one checks: the focus is back in the field and the
    // value is 100 again, so its 5 goes to the same place.
    for (const bool byClick : {false, true}) {
        Press(u'5');
        if (byClick) {
            // Move, press, release: each state is settled before the next is queued, so that setup
            // sees a whole click.
            for (const uint8_t buttons : {0, 1, 0}) {
                QueuePointer(CentreOf(other->GetView()), buttons);
                Machine().Settle();
            }
        } else {
            Press(Scan(SCAN_DOWN));
        }
        EXPECT_THAT(Texts(), ElementsAre(u"ERROR", u"Invalid Input Range", u"Ok")) << byClick;
        Press(kEnter);
        EXPECT_THAT(focused(), ElementsAre(field)) << byClick;
        EXPECT_EQ(ValueOf(u"Base Clock (MHz)"), u"100");
    }
}

// Escape from such a number brings the box as well, and then the form is left all the same. The box gives the focus
// out again when it closes, before the new form takes it: that widget must not go on looking focused beside it.
TEST_F(Dialogs, EscapingFromANumberOutOfItsRangeLeavesOneFocusedWidget) {
    Open({u"Advanced", u"PCI Subsystem"});
    Focus(u"PCI Latency Timer");
    // Held by a Ref, not a bare pointer, because its form is left before its widget is looked at
    // again at the end.
    const Ref<ModelNode> field = FocusedNode();
    ASSERT_NE(field, nullptr);
    // The two letters are typed as hexadecimal digits and give a number beyond the range; Escape
    // then leaves with it still in the field.
    Press({u'F', u'F', kEscape});
    EXPECT_THAT(Texts(), ElementsAre(u"ERROR", u"Invalid Input Range", u"Ok"));
    Press(kEnter);
    EXPECT_FALSE(Shows(u"Invalid Input Range"));
    EXPECT_FALSE(Shows(u"PCI Latency Timer")) << "the form was left";

    std::vector<ModelNode*> focused;
    FindNode(*ShownPage(), [&focused](ModelNode& node) {
        const CWidget* widget = node.GetWidget();
        if (widget && widget->GetView()->IsFocusable() && widget->IsFocused()) focused.push_back(&node);
        return false;
    });
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_THAT(focused, ElementsAre(FocusedNode()));
    // Asked directly, since the walk above covers the shown page and this field's form has been
    // left.
    EXPECT_FALSE(field->GetWidget()->IsFocused());
}

TEST_F(Dialogs, AnInnerBoxDoesNotAnswerTheOuterOne) {
    uint8_t outer = 0xFF;
    uint8_t inner = 0xFF;
    // The outer call is still waiting for its answer when the inner one opens its box on top.
    Ask(u"Outer", BoxType::YesNo, outer);
    Ask(u"Inner", BoxType::Ok, inner);
    ASSERT_TRUE(Shows(u"Inner"));
    Press(kEnter);
    EXPECT_EQ(inner, 0);
    // Still the starting value: Enter ended the inner call and left the outer one waiting.
    EXPECT_EQ(outer, 0xFF);
    Click(u"No");
    EXPECT_EQ(outer, 1);
}

TEST_F(Dialogs, TheMenuReportsTheCallersOwnIndex) {
    // Items 0 and 2 are not listed, the first for its token and the other for its ExitKey state,
    // so the rows are the items 1, 3 and 4. Two Downs from the first row reach the third, and the
    // answer must be 4, not the row number 2. Items 1 and 4 share a text, so the text could not
    // tell them apart.
    PostMenuItem items[] = {{PostMenuItem::kHiddenToken},
                            {str::kYes},
                            {.token = str::kNo, .state = MenuItemState::ExitKey},
                            {str::kEnabled},
                            {str::kYes}};
    uint16_t chosen = 0xFFFF;
    EFI_STATUS status = EFI_NOT_READY;
    // The menu outlives this call, so the count, a parameter, is copied; status and chosen belong
    // to the test and are written when the menu closes.
    const auto open = [&](uint16_t count) {
        RunInSetup([&, count] {
            status = Boxes().PostMenu(nullptr, str::kSelectBootDevice, str::kBootPopupHelp, items, count, &chosen);
        });
    };

    open(std::size(items));
    EXPECT_THAT(Texts(),
                ElementsAre(u"Please select boot device:", testing::_, u"Yes", u"Enabled", u"Yes", u"Ok", u"Cancel"));
    // The call works on the caller's array in place: the item with the hidden token carries the
    // Hidden state afterwards.
    EXPECT_EQ(items[0].state, MenuItemState::Hidden);
    Press({Scan(SCAN_DOWN), Scan(SCAN_DOWN)});
    SaveScreenshot("list_popup");
    Press(kEnter);
    EXPECT_EQ(status, EFI_SUCCESS);
    EXPECT_EQ(chosen, 4);

    // A row is chosen by Enter on the list. The Ok button closes the menu too, but the call then
    // reports EFI_UNSUPPORTED.
    open(std::size(items));
    Click(u"Ok");
    EXPECT_EQ(status, EFI_UNSUPPORTED);

    // Reset first, so that the EFI_UNSUPPORTED below can come from the new call alone.
    status = EFI_NOT_READY;
    // A count of 1 leaves just the hidden item. With no row to offer, the call returns without
    // waiting for a key, and a box says why.
    open(1);
    EXPECT_EQ(status, EFI_UNSUPPORTED);
    EXPECT_TRUE(Shows(u"No Valid File Available"));
}

TEST_F(Dialogs, TheProgressBoxIsDrawnByEachCall) {
    PostKey key{};
    // Unlike a message box, a progress call returns without waiting for the user. The lambda has
    // therefore finished when RunInSetup returns, and its status can be a local taken by
    // reference.
    const auto call = [&](ProgressOperation operation, size_t percent, PostKey* keyOut) {
        EFI_STATUS status = EFI_NOT_READY;
        RunInSetup([&] {
            status = Boxes().PostProgressBox(operation, u"Erasing", u"Please wait.", nullptr, percent, nullptr, keyOut);
        });
        return status;
    };
    const CView* cursor = CRenderManager::GetInstance().GetCursorView();

    EXPECT_EQ(call(ProgressOperation::Open, 0, nullptr), EFI_SUCCESS);
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_EQ(call(ProgressOperation::Update, 5, nullptr), EFI_UNSUPPORTED);
    // A point of the bar that is not filled yet. Comparing it with itself at 42 percent shows the
    // bar growing without naming a colour.
    const uint32_t emptyBar = ScreenPixel(400, 465);
    call(ProgressOperation::Update, 42, &key);
    // Escape does not take the box away; it stands until the Close call.
    Press(kEscape);
    EXPECT_TRUE(Shows(u"Progress: 42%"));
    EXPECT_NE(ScreenPixel(400, 465), emptyBar);
    SaveScreenshot("progress_box");
    // 100 percent is shown as 99%, and each further call adds a dot, from none to three and then
    // none again. Contains compares whole texts, so a line with two dots does not pass for one
    // with a single dot.
    for (const char16_t* line :
         {u"Progress: 99%", u"Progress: 99%.", u"Progress: 99%..", u"Progress: 99%...", u"Progress: 99%"}) {
        call(ProgressOperation::Update, 100, &key);
        EXPECT_THAT(Texts(), testing::Contains(line));
    }

    call(ProgressOperation::Close, 0, nullptr);
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_TRUE(Shows(u"BIOS Information"));
}

// The longest line, "99%" and three dots after the prefix, keeps to 16 characters in every language.
TEST_F(Dialogs, TheProgressLineIsShortInEveryLanguage) {
    constexpr size_t kLongestLine = 16;
    const std::string languages = GetPackageLanguages(kOwnStrings);
    for (size_t start = 0; start < languages.size();) {
        // For the last language find gives npos, which min turns into the length. With
        // "en-US;fr-FR" the ends are 5 and 11 and the starts 0 and 6; the next start, 12, ends the
        // loop.
        const size_t end = std::min(languages.find(';', start), languages.size());
        const std::string language = languages.substr(start, end - start);
        start = end + 1;
        // "99%..." takes 6 of the 16 characters, which leaves 10 for a translated prefix.
        const std::u16string line = LookupHiiString(kOwnStrings, str::kProgressPrefix, language) + u"99%...";
        EXPECT_LE(line.size(), kLongestLine) << language << ": " << Narrow(line);
    }
}

TEST_F(Dialogs, TheServicesReachTheLiveValuesUntilSetupEnds) {
    void* data = nullptr;
    uint64_t size = 0;
    // The name alone is not enough: under another GUID the same name is not found.
    EXPECT_EQ(Services().FindVariable(kSetupVariableName, &EFI_GLOBAL_VARIABLE_GUID, &data, &size), EFI_NOT_FOUND);
    ASSERT_EQ(Services().FindVariable(kSetupVariableName, &kSetupVariableGuid, &data, &size), EFI_SUCCESS);
    ASSERT_EQ(size, sizeof(SetupVariable));
    // This is setup's own storage and not a copy, as the same pointer in cache[0] confirms below.
    auto& live = *static_cast<SetupVariable*>(data);

    SetupTables tables{};
    ASSERT_EQ(Services().GetSetupTables(&tables), EFI_SUCCESS);
    EXPECT_EQ(tables.cache[0].data, data);
    const auto* list = static_cast<const uint32_t*>(tables.variables);
    // list[1] is a byte offset from the start of the variables table to its first entry, hence the
    // arithmetic on a byte pointer.
    const auto* first =
        reinterpret_cast<const StoredVariable*>(static_cast<const uint8_t*>(tables.variables) + list[1]);
    EXPECT_EQ(first->guid, kSetupVariableGuid);

    // Changed through the pointer, with no service told of it; the save must still store the new
    // value.
    live.pageTransitionsOff = 1;
    Open({u"Exit", u"Save Changes & Exit"});
    Press(kEnter);
    ASSERT_EQ(Machine().Finish(), GuestState::Halted) << "nothing asked for a reset";
    EXPECT_EQ(VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid)->pageTransitionsOff, 1);

    char16_t text[2] = {};
    // The same lookup succeeded above. Once setup has ended, the services refuse in their own
    // ways: not found here, a null pointer from the read by index, EFI_NOT_READY from the others.
    EXPECT_EQ(Services().FindVariable(kSetupVariableName, &kSetupVariableGuid, &data, &size), EFI_NOT_FOUND);
    EXPECT_EQ(Services().GetSetupTables(&tables), EFI_NOT_READY);
    EXPECT_EQ(Services().WriteVariableByIndex(0, text, sizeof text), EFI_NOT_READY);
    EXPECT_EQ(Services().ReadVariableByIndex(0, &size), nullptr);
    EXPECT_EQ(Services().ShowTextInput(nullptr, 0, 0, text, 1), EFI_NOT_READY);
    EXPECT_EQ(Services().LoadStandardDefaults(), EFI_NOT_READY);
}

TEST_F(Dialogs, TheServicesStoreReadAndResetAVariable) {
    uint64_t size = 0;
    // The read returns a pool buffer that the caller owns, so PoolPtr frees it. Changing it does
    // not reach setup until it is written back. Index 0 is the setup variable, as cache[0] is in
    // the test above.
    const PoolPtr<SetupVariable> stored(static_cast<SetupVariable*>(Services().ReadVariableByIndex(0, &size)));
    ASSERT_EQ(size, sizeof(SetupVariable));
    stored->fastBoot = 1;
    EXPECT_EQ(Services().WriteVariableByIndex(0, stored.get(), size), EFI_SUCCESS);
    EXPECT_EQ(Services().WriteVariableByIndex(1000, stored.get(), size), EFI_INVALID_PARAMETER);
    Open({u"Boot", u"Boot Configuration"});
    EXPECT_EQ(ValueOf(u"Fast Boot"), u"Enabled");

    RunInSetup([] { Services().LoadStandardDefaults(); });
    // The form is left and opened again, so that the value is checked on a page shown after the
    // defaults were loaded.
    Press(kEscape);
    Activate(u"Boot Configuration");
    EXPECT_EQ(ValueOf(u"Fast Boot"), u"Disabled");
}

TEST_F(Dialogs, TheTextInputEditsTheCallersTextAndKeepsItOnCancel) {
    char16_t text[8] = u"ab";
    // The input is still open when this returns. The two parameters are copied for that reason,
    // while text stays a reference, to be filled in on Enter.
    const auto ask = [&](HiiHandle strings, uint16_t title) {
        RunInSetup([&, strings, title] { Services().ShowTextInput(strings, title, title, text, 5); });
    };

    // A caller without strings gets ours, before and after another caller's.
    const auto showsOurs = [&] {
        EXPECT_TRUE(Shows(u"Edit Box"));
        EXPECT_TRUE(Shows(u"Please input.............."));
        EXPECT_FALSE(Shows(u"Driver Health"));
    };
    ask(nullptr, 0);
    showsOurs();
    SaveScreenshot("text_input");
    Click(u"Cancel");

    ask(OwnHiiHandle(), str::kDriverHealth);
    EXPECT_TRUE(Shows(u"Driver Health"));
    // The field starts with the caller's "ab": c, d and e bring it to the limit of five, and f is
    // dropped.
    Press({Key(u'c'), Key(u'd'), Key(u'e'), Key(u'f'), kEnter});
    EXPECT_EQ(std::u16string_view(text), u"abcde") << "the field takes five characters";

    // A caller's token that cannot be read leaves the last caller's text; Cancel leaves the caller's text alone.
    ask(OwnHiiHandle(), 0xFFF0);
    EXPECT_TRUE(Shows(u"Driver Health"));
    // The field is edited before Cancel, so that the unchanged text below proves the edit never
    // reached the caller's buffer.
    Press({Key(CHAR_BACKSPACE)});
    Click(u"Cancel");
    EXPECT_EQ(std::u16string_view(text), u"abcde");

    ask(nullptr, 0);
    showsOurs();
    Click(u"Cancel");
}

TEST_F(Dialogs, TheLightingPopupKeepsItsChoiceForTheNextSave) {
    // Reads the stored variable afresh at each call, so the same check serves before the popup,
    // after the choice and after the save.
    const auto stored = [] { return VariableBytes(kLightingSettingName, kSetupVariableGuid); };
    ASSERT_THAT(stored(), ElementsAre(1, 0, 0, 1));
    Press(Scan(SCAN_F4));
    EXPECT_THAT(Texts(), testing::IsSupersetOf({u"OFF", u"ON"}));
    SaveScreenshot("lighting_popup");
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_EQ(FocusedNode()->Kind(), WidgetKind::OptionList);
    Press({Scan(SCAN_UP), kEnter});
    EXPECT_THAT(Texts(), Not(Contains(u"OFF")));
    EXPECT_THAT(stored(), ElementsAre(1, 0, 0, 1)) << "nothing is stored before the save";
    // F10 asks and Enter confirms. The bytes change with this save, first and last together.
    Press({Scan(SCAN_F10), kEnter});
    ASSERT_EQ(Machine().Finish(), GuestState::Reset);
    EXPECT_THAT(stored(), ElementsAre(0, 0, 0, 0));
}

TEST_F(Dialogs, WithoutTheLightingSettingTheLightingPopupOpensEmpty) {
    RunInSetup([] {
        const auto number = FindVariableByName(kLightingSettingName, kSetupVariableGuid);
        // ASSERT leaves the lambda here, before an empty result is dereferenced.
        ASSERT_TRUE(number);
        Tables().variables[*number].name = u"NotTheLightingSetting";  // as on a board whose forms lack it
    });
    Press(Scan(SCAN_F4));
    ASSERT_NE(FocusedNode(), nullptr);
    // The popup still opens and its list takes the focus; it just has no rows.
    EXPECT_EQ(FocusedNode()->Kind(), WidgetKind::OptionList);
    EXPECT_THAT(Texts(), Not(Contains(u"OFF")));
    EXPECT_THAT(Texts(), Not(Contains(u"ON")));
    Press(kEnter);  // with nothing to choose, nothing changes
    Press(kEscape);
    EXPECT_TRUE(IsAdvancedViewShown());
}

TEST_F(Dialogs, TheLanguagePopupListsTheLanguagesAndStoresTheChoiceAtOnce) {
    // Makes Boot the last tab, which the test expects to have the focus again after the popup.
    Click(u"Boot");
    // The text alone could match another node, so the tab is recognised by its parent, the
    // horizontal list.
    const ModelNode* tab = FindNode(*ShownPage(), [](ModelNode& node) {
        return node.Parent() && node.Parent()->Kind() == WidgetKind::HorizontalList &&
               node.ShownValue() == SettingValue(std::u16string(u"Boot"));
    });
    ASSERT_NE(tab, nullptr);
    const ModelNode* button = FindNode(*ShownPage(), [](ModelNode& node) {
        // The language button is captioned with the current language, English at this point.
        return node.Kind() == WidgetKind::PushButton && node.ShownValue() == SettingValue(std::u16string(u"English"));
    });
    ASSERT_NE(button, nullptr);
    for (const uint8_t buttons : {0, 1, 0}) {
        QueuePointer(CentreOf(button->GetView()), buttons);
        Machine().Settle();
    }
    ASSERT_NE(FocusedNode(), nullptr);
    EXPECT_EQ(FocusedNode()->Kind(), WidgetKind::OptionList);
    QueuePointer(CentreOf(button->GetView()) + gfx::Point{2, 0});  // the pointer rests on the button
    Machine().Settle();
    EXPECT_FALSE(CApplication::GetInstance().GetToolTip()->GetView()->IsVisible()) << "the button's tip hides the list";
    EXPECT_EQ(FocusedNode()->ShownOptions(),
              WidgetOptions(OptionTexts{{u"English", u"Français", u"繁體中文", u"简体中文", u"日本語", u"Deutsch",
                                         u"Español", u"Русский", u"한국어"}}));
    // Drops the writes recorded so far, so that the ones taken below come from the choice.
    TakeVariableWrites();
    // One Down goes from English to Français, stored as fr-FR with no F10 in between.
    Press({Scan(SCAN_DOWN), kEnter});
    EXPECT_EQ(ShownPage(), ReturnPage());
    EXPECT_EQ(FocusedNode(), tab) << "the advanced view comes back to its last tab";
    EXPECT_THAT(TakeVariableWrites(), Contains(u"PlatformLang"));
    EXPECT_EQ(AsciiIn(VariableBytes(u"PlatformLang")), "fr-FR");
}

}  // namespace
}  // namespace foyer::test
