#include "setupui/advanced/advanced_view.h"

#include "setupui/actions/hot_keys.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/advanced/monitor_panel.h"
#include "setupui/advanced/shell.h"
#include "setupui/dialogs/change_log.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/pages/favourites_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kLogoImage = 0x100, kTabBar, kFormPages, kHelpPane };

// Escape inside a form is the form's; elsewhere, on a tab or a button around the forms, it is the hot key's.
constexpr Item kRoot = Panel().OnTimer(RefreshCurrentForm);
constexpr Item kFavouritesButton = Button(str::kFavoritesButton, HotKeyFavourites).Tip(str::kFavoritesTip);
constexpr Item kFanButton = Button(str::kFanControlButton, OpenFanControlPage).Tip(str::kFanControlTip);
constexpr Item kHotKeysButton =
    Button(str::kHotKeysButton, HotKeyGeneralHelp).Tip(str::kHotKeysTip, TipFit::KeptOnScreen);

constexpr Style kFavouritesLook = {Like(kHeaderButton), IconId(art::kStar), FocusIconId(art::kStarLit),
                                   HoverIconId(art::kStarLit), HoverFocusIconId(art::kStarLit)};
constexpr Style kFanLook = {Like(kHeaderButton), IconId(art::kFan), FocusIconId(art::kFanLit),
                            HoverIconId(art::kFanLit), HoverFocusIconId(art::kFanLit)};
constexpr Style kVersionLine = {Like(kNoteText), Position(0, 738),   Width(1024),
                                FixedHeight(30), Like(kCentredText), TextColour(kDisabledText)};
constexpr Style kTabs = {Bounds(44, 0, 749, 29), SingleSelection(), ActivateOnMove(), Spacing(24)};
constexpr Style kHelpText = {Bounds(50, 514, 777, 90), FontSize(14), TextColour(kSecondaryText)};

// clang-format off
constexpr PageTableRow kShell[] = {
    {0, kRoot,                           {Like(kFullScreen), Wrap(WrapMode::TabCycles)}},
    {1, Image(),                         {Like(kBackdrop)}},
    {1, Image(),                         {Like(kLogo)}, kLogoImage},
    {1, Image(),                         {Like(kTitle), ImageId(art::kTitleAdvanced)}},
    {1, Label(str::kVersionLine),        {Like(kVersionLine)}},

    {1, Widget(WidgetKind::SetupPage),   {Bounds(0, 81, 1024, 607)}},
    {2, Image(),                         {Bounds(0, 29, 837, 1), Like(kHairlineFill)}},
    {2, Bar(),                           {Like(kTabs)}, kTabBar},
    {2, Image(),                         {Bounds(0, 502, 837, 105), Background(kPanel)}},
    {2, Image(),                         {Bounds(11, 518, 26, 26), ImageId(art::kHelp)}},
    {2, Label(),                         {Like(kHelpText)}, kHelpPane},
    {2, Panel(),                         {Bounds(0, 30, 837, 466), ClipChildren()}, kFormPages},

    {1, Panel(),                         {Bounds(0, 0, 1024, 75), Wrap(WrapMode::Always)}},
    {2, Panel(),                         {Like(kClockFrame)}},
    {3, kClock,                          {Like(kClockFace)}},
    {2, Image(),                         {Like(kDivider), Position(198, 45)}},
    {2, Image(),                         {Like(kHeaderStrip)}},
    {2, Bar(),                           {Like(kHeaderBar), NoWrap()}},
    {3, kLanguageButton,                 {Like(kLanguageLook)}},
    {3, kFavouritesButton,               {Like(kFavouritesLook)}},
    {3, kFanButton,                      {Like(kFanLook)}},
    {3, kSearchButton,                   {Like(kSearchLook)}},
    {3, kLightingButton,                 {Like(kLightingLook)}, kLightingButtonId},

    {1, Row(),                           {Like(kBottomBar)}},
    {2, Button(str::kLastModifiedButton, OpenChangeLog), {Like(kBottomButton)}},
    {2, Image(),                         {Like(kDivider)}},
    {2, Button(str::kJyxModeButton, ShowJyxPage), {Like(kBottomButton)}},
    {2, Image(),                         {Like(kDivider)}},
    {2, kHotKeysButton,                  {Like(kBottomButton)}},
    {2, Image(),                         {Like(kDivider)}},
    {2, kFaqButton,                      {Like(kBottomButton)}},
};
// clang-format on

Ref<ModelNode> BuildAdvancedShell() {
    Ref<ModelNode> root = BuildPage(kShell);
    RemoveLogoIfHidden(*FindModelNode(*root, kLogoImage));
    return root;
}

// The hint box under the FAQ button is made when it is first shown, with the simplified page's.
Ref<ModelNode> BuildAdvancedView() {
    Ref<ModelNode> root = BuildAdvancedShell();
    BuildAdvancedTabBar(
        {FindModelNode(*root, kTabBar), FindModelNode(*root, kFormPages), FindModelNode(*root, kHelpPane)});
    BuildMonitorPanel(*root);
    return root;
}

struct AdvancedView {
    Ref<ModelNode> root;
};

}  // namespace

ModelNode& AdvancedRootNode() {
    Ref<ModelNode>& root = RunState<AdvancedView>().root;
    if (!root) root = BuildAdvancedView();
    return *root;
}

bool IsAdvancedViewShown() {
    return ShownPage() && RunState<AdvancedView>().root == ShownPage();
}

namespace {

void ShowAdvancedRoot() {
    ModelNode& root = AdvancedRootNode();
    ShowPageNode(root);
    SetReturnPage(&root);
}

}  // namespace

void ShowAdvancedView() {
    ShowAdvancedRoot();
    ShowCurrentForm();
}

void EnterAdvancedView() {
    ShowAdvancedRoot();
    ShowCurrentTabForm();
}

// The advanced view's focus is not kept across the simplified page: the way back lands on the last tab.
void ToggleSimplifiedView() {
    if (IsAdvancedViewShown()) {
        ShowJyxPage();
    } else if (IsJyxPageShown()) {
        LeaveJyxPage();
    }
}

}  // namespace foyer
