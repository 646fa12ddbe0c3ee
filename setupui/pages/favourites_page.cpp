/*
 * Shows the menus of the main form set as trees of questions, beside a column of shortcuts to the
 * favourites. Choosing a menu shows its tree, built on first use; acting on a tree item adds its
 * question to the shared list from Favourites(), and the shortcut column is then rebuilt from that
 * list. The list is changed here in memory only, while the mark for an emptied list goes to its
 * variable at once. Opening the page notes the page and focus beneath it, and both ways out
 * restore them before leaving.
 */
#include "setupui/pages/favourites_page.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/special_control.h"
#include "foyer/main_form_set.h"
#include "generated/strings.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/notify_code.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/advanced/form_page.h"
#include "setupui/bridge/question.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/favourite_list.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kMenus = 1, kTrees, kExpandButton, kShortcuts, kHint };

// Sub-menus that lead to lists, tables or other drivers' pages stay plain items without children.
constexpr uint16_t kUnopenedForms[] = {
    form::kTextModeOnly, 10025, 10022, 10023, 10024, 10038, 10081, 10261, 10027, 10028};
constexpr ControlType kUnlistedTypes[] = {ControlType::Label, ControlType::Text, ControlType::Memo};

// The page and its trees are kept between openings, while returnPage and returnFocus are taken
// afresh each time. shownTree is one of the nodes in trees, or null until a menu has been shown.
struct FavouritesState {
    Ref<ModelNode> page;
    std::map<uint16_t, Ref<ModelNode>> trees;  // by page, each made when its menu is first chosen
    Ref<ModelNode> shownTree;
    Ref<ModelNode> returnPage;
    Ref<ModelNode> returnFocus;
    bool expanded = false;
};

FavouritesState& State() {
    return RunState<FavouritesState>();
}

// Needs State().page to be set, so nothing may call this before the page is built.
ModelNode& Part(ItemId id) {
    return DialogPart(*State().page, id);
}

// LoadFavourites looks at this mark only when the list's own variable is missing.
void StoreEmptiedMark(bool emptied) {
    const uint8_t mark = emptied ? 1 : 0;
    WriteVariable(kFavouritesDeletedName, kFavouritesGuid, kStoredBootOnly, AsBytes(mark));
}

std::u16string PromptOf(const ControlRecord& control) {
    return LookupHiiString(control.handle, control.promptToken);
}

void ShowHint(std::u16string text) {
    UpdateNodes(Part(kHint).SetText(std::move(text)));
}

constexpr Style kTreeItem = {Width(445),
                             FitHeight(),
                             FontSize(14),
                             Focusable(),
                             TextColour(kText),
                             FocusColour(kAccent),
                             HoverColour(kAccent),
                             ExpandedArrowId(art::kTreeExpanded),
                             CollapsedArrowId(art::kTreeCollapsed)};
constexpr Style kShortcutItem = {Size(362, 23),
                                 Like(kFlatButton),
                                 FocusBackground(kFocusWash),
                                 HoverFocusBackground(kFocusWash),
                                 SideIconId(art::kFavouriteRemove),
                                 HotSideIconId(art::kFavouriteRemoveLit),
                                 ReportHover()};
constexpr Style kMenuButton = {Size(123, 23), Like(kFlatButton), FocusBackground(kFocusWash),
                               HoverFocusBackground(kFocusWash)};

constexpr Style kExpandAllPictures = {IconId(art::kTreeExpandAll), FocusIconId(art::kTreeExpandAllLit),
                                      HoverIconId(art::kTreeExpandAllLit), HoverFocusIconId(art::kTreeExpandAllLit)};
constexpr Style kCollapseAllPictures = {IconId(art::kTreeCollapseAll), FocusIconId(art::kTreeCollapseAllLit),
                                        HoverIconId(art::kTreeCollapseAllLit),
                                        HoverFocusIconId(art::kTreeCollapseAllLit)};
// The picture and its words are one button, so that either opens or closes the tree.
constexpr Style kExpandAllLook = {Like(kFlatButton), IconSize(24), IconSide(IconPlacement::Left), FontSize(12),
                                  Like(kExpandAllPictures)};

// Declared ahead because RemoveFocusedFavourite calls it before its definition. The default
// argument may be given only once, so it stands here and not below.
void RebuildFavouriteList(std::optional<size_t> focus = std::nullopt);

// True when the entry was in the list.
bool RemoveFavourite(const MyFavEntry& entry) {
    auto& entries = Favourites();
    const auto found = std::ranges::find(entries, entry);
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
}

// The shortcut acted on has the focus; it passes to the next one, or to the one before when it was the last.
void RemoveFocusedFavourite(const MyFavEntry& entry) {
    const auto& entries = Favourites();
    // The place is taken before the removal, while the entry can still be found. If it is not in
    // the list, the place equals the size and goes unused, since the next line returns.
    const auto place = static_cast<size_t>(std::ranges::find(entries, entry) - entries.begin());
    if (!RemoveFavourite(entry)) return;
    // entries refers to the live list, so its size is already the reduced one. Of four entries,
    // removing the one at place 3 leaves three, and min(3, 2) gives 2; removing the one at place 1
    // gives 1, where its successor now stands. An emptied list asks for no focus, and the test
    // also keeps size() - 1 from wrapping round.
    RebuildFavouriteList(entries.empty() ? std::nullopt : std::optional(std::min(place, entries.size() - 1)));
}

// While this page is open it is itself the return page, so the one noted on opening is put back
// first; otherwise ShowReturnPage would not lead away from here. Only then is the question shown.
void GoToFavourite(const ControlRecord& control) {
    FavouritesState& state = State();
    SetReturnPage(state.returnPage.Get(), state.returnFocus.Get());
    ShowReturnPage();
    ShowQuestion(control);
}

// A click on the shortcut's body goes to its question; its icon, or Delete, removes it.
void FavouriteItemAction(const ControlRecord& control, std::optional<int> argument) {
    // An action without an argument compares unequal to kMainAction, and so takes the removing
    // branch.
    if (argument == kMainAction) {
        GoToFavourite(control);
    } else {
        RemoveFocusedFavourite(FavouriteEntryOf(control));
    }
}

// The handler keeps a reference to the control, not a copy, so callers must pass a record from the
// form tables and not a temporary one.
void AddShortcut(ModelNode& list, const ControlRecord& control) {
    list.Add(Widget(WidgetKind::SideButtonItem, SettingValueType::Text), kShortcutItem)
        .SetText(PromptOf(control))
        .OnActivate([&control](ModelNode&, WidgetAction& action) { FavouriteItemAction(control, action.argument); });
}

// Makes all the rows anew from the shared list, so whatever changes that list need only call this
// afterwards. Without a focus argument the focus is not moved here.
void RebuildFavouriteList(std::optional<size_t> focus) {
    ModelNode& list = Part(kShortcuts);
    list.RemoveChildren();
    for (const MyFavEntry& entry : Favourites()) {
        // One that the forms no longer hold stays in the list, for the day they hold it again.
        if (const ControlRecord* control = FindFavouriteQuestion(entry)) AddShortcut(list, *control);
    }
    UpdateNodes(*State().page);
    // The focus counts rows, and a number beyond the last row is ignored.
    if (focus && *focus < list.Children().size()) FocusNode(*list.Children()[*focus]);
}

void AddFavourite(const ControlRecord& control) {
    const MyFavEntry entry = FavouriteEntryOf(control);
    // A question already listed is left where it is, and neither the mark nor the rows are
    // touched.
    if (std::ranges::count(Favourites(), entry)) return;
    Favourites().push_back(entry);
    // The list now holds at least one entry, so the mark for an emptied list no longer applies.
    StoreEmptiedMark(false);
    RebuildFavouriteList();
    // New entries go to the end, so the column is scrolled there to show the added one.
    if (auto* list = Part(kShortcuts).WidgetAs<CVerticalListContainer>()) list->ShowLastRow();
}

// The focus on an item shows its question's help; Enter, or a click on its icon, adds it.
void FavouriteTreeItemAction(const ControlRecord& control, std::optional<int> argument) {
    if (argument == kMainAction) {
        ShowHint(QuestionHelp(control));
    } else {
        AddFavourite(control);
    }
}

// Templates are kept out of the trees because FindFavouriteQuestion gives null for them: one added
// from here would be in the list but never get a shortcut. A control without a prompt would have
// no text to show.
bool IsListedControl(const ControlRecord& control) {
    return control.promptToken != 0 && !std::ranges::count(kUnlistedTypes, control.type) &&
           !GetConditionValue(control).IsTemplate();
}

// Gives the page whose controls go beneath this item, or null for an item without children. A link
// to the control's own page is refused here; longer circles are caught by AddControlNodes.
const PageRecord* OpenedTarget(const ControlRecord& control) {
    if (control.type != ControlType::Submenu || control.destination == control.page) return nullptr;
    const PageRecord* target = GetPageRecord(control.destination);
    if (!target || !target->handle || target->formId == 0 || std::ranges::count(kUnopenedForms, target->formId)) {
        return nullptr;
    }
    return target;
}

// Forms may lead to each other, so a page already on the way down is not opened again.
void AddControlNodes(ModelNode& parent, const PageRecord& page, std::set<uint16_t>& onTheWay) {
    // The set holds only the pages between the root and this one, as each call takes its page out
    // again at the end. If pages B and C under A both lead to D, D opens under each of them, but a
    // link from D back to A does not open.
    onTheWay.insert(page.number);
    for (const ControlRecord& control : page.controls) {
        if (!IsListedControl(control)) continue;
        const PageRecord* target = OpenedTarget(control);
        const bool opens = target && !onTheWay.contains(target->number);
        // An item that does not open is still added, so the submenu itself can be made a
        // favourite.
        ModelNode& item =
            parent.Add(Widget(WidgetKind::TreeNode, SettingValueType::Text), {Like(kTreeItem), Expandable(opens)})
                .SetText(PromptOf(control));
        // Focus passes kMainAction itself, so moving through the tree only shows help and never
        // adds anything.
        item.On(WidgetEvent::RowFocus, [&control] { FavouriteTreeItemAction(control, kMainAction); });
        item.OnActivate(
            [&control](ModelNode&, WidgetAction& action) { FavouriteTreeItemAction(control, action.argument); });
        // The descent happens at once and not when the user opens the item, so a tree is complete,
        // with all its levels, as soon as it is built.
        if (opens) AddControlNodes(item, *target, onTheWay);
    }
    onTheWay.erase(page.number);
}

// All trees get these same bounds within the kTrees panel, so they lie on top of one another and
// ShowFormTree lets only one be awake.
constexpr Style kTree = {Bounds(5, 2, 459, 512)};

// A tree keeps what the user opened and how far it was scrolled, until setup ends.
ModelNode& FindOrBuildFormTree(const PageRecord& page) {
    // Looking up a new page number creates an empty slot. The reference is to that slot, so the
    // assignment below is what stores the tree for the next time.
    Ref<ModelNode>& tree = State().trees[page.number];
    if (!tree) {
        tree = &Part(kTrees).Add(Column(), kTree);
        std::set<uint16_t> onTheWay;
        AddControlNodes(*tree, page, onTheWay);
    }
    return *tree;
}

void ShowFormTree(const PageRecord& page) {
    // Putting every tree to sleep saves knowing which was shown before; the chosen one is woken
    // again below.
    for (const auto& [number, tree] : State().trees) tree->SetDormant(true);
    ModelNode& tree = FindOrBuildFormTree(page);
    tree.SetDormant(false);
    State().shownTree = &tree;
    // The update comes before the view is asked for, and the view may still be null. A tree
    // without items leaves the focus where it was.
    UpdateNodes(*State().page);
    if (CView* view = tree.GetView()) view->BringToFront();
    if (!tree.Children().empty()) FocusNode(*tree.Children().front());
}

// Null before any tree has been shown, or when the shown one has no such widget; callers must test
// for it.
CVerticalListContainer* ShownTree() {
    return State().shownTree ? State().shownTree->WidgetAs<CVerticalListContainer>() : nullptr;
}

// The favourites form is a form of the same set, and is left out so that the page does not offer
// itself as a menu.
bool IsMenuForm(const PageRecord& page) {
    return IsShowableForm(page) && IsTopLevelPage(page) && FormSetOf(page).guid == kMainFormSetGuid &&
           !IsMainForm(page, form::kFavorites) && !page.notListed;
}

void FavouriteMenuChosen(const PageRecord& page) {
    ShowFormTree(page);
}

void AddMenus() {
    ModelNode& menus = Part(kMenus);
    for (const PageRecord& page : Tables().pages) {
        if (!IsMenuForm(page)) continue;
        // The handler refers to the page record in the tables, which is why the loop variable is a
        // reference: a copy would be gone by the time the button is pressed.
        menus.Add(Button(), kMenuButton).SetText(LookupHiiString(page.handle, page.titleToken)).OnActivate([&page] {
            FavouriteMenuChosen(page);
        });
    }
}

// Entries that the forms no longer show go too, so that none comes back from the store after the list was emptied.
void DeleteAllFavourites() {
    StoreEmptiedMark(true);
    Favourites().clear();
    RebuildFavouriteList();
}

void RecoverDefaultFavourites() {
    // Replaces the whole list, so entries the user added are dropped unless they are among the
    // defaults.
    Favourites() = BuildDefaultFavorites();
    StoreEmptiedMark(false);
    RebuildFavouriteList();
}

void FavouriteExpandAll() {
    FavouritesState& state = State();
    // The flag is turned first, and its new value then drives both the tree and the button. The
    // button names the opposite of what was just done: after expanding, it offers to collapse.
    // With no tree shown, only the button changes.
    state.expanded = !state.expanded;
    if (auto* tree = ShownTree()) {
        tree->GetContentView()->NotifyTree(state.expanded ? NotifyCode::Expand : NotifyCode::Collapse);
    }
    UpdateNodes(Part(kExpandButton)
                    .SetText(state.expanded ? str::kCollapseAll : str::kExpandAll)
                    .Restyle(state.expanded ? kCollapseAllPictures : kExpandAllPictures));
}

void PageTree(UiActionCode key) {
    // The command goes straight to the shown tree, so the paging buttons work although the tree
    // does not have the focus.
    if (auto* tree = ShownTree()) tree->Command(key);
}

void FavouriteTreePageUp() {
    PageTree(UiActionCode::PageUp);
}

void FavouriteTreePageDown() {
    PageTree(UiActionCode::PageDown);
}

void CloseFavourites() {
    FavouritesState& state = State();
    // As in GoToFavourite, the noted page must be the return page again before ShowReturnPage. The
    // models are reloaded in between, so that they are up to date when that page appears.
    SetReturnPage(state.returnPage.Get(), state.returnFocus.Get());
    ReloadPageModels();
    ShowReturnPage();
}

constexpr Colour kHintText = 0xFFB5B5B6;

constexpr Style kHeading = {Like(kDialogTitle), FontSize(18), Width(400)};
constexpr Style kFrame = {Background(kPanel)};
constexpr Style kActionButton = {Like(kDialogButton), Size(126, 35)};
constexpr Style kTreeToolButton = {Like(kFlatButton), Size(24, 24), IconSize(24), IconSide(IconPlacement::Left)};

// clang-format off
constexpr PageTableRow kRows[] = {
    {0, Panel().OnCancel(CloseFavourites),              {Like(kFullScreen)}},
    {1, Image(),                                        {Like(kDimLayer)}},
    {1, Image(),                                        {Bounds(0, 80, 1024, 623), Background(kBand)}},
    {1, Label(str::kSetupTreeMap),                      {Like(kHeading), Position(14, 82)}},
    {1, Label(str::kFavoritesHeading),                  {Like(kHeading), Position(624, 82)}},
    {1, Image(),                                        {Like(kFrame), Bounds(15, 108, 127, 550)}},
    {1, Column(),                                       {Bounds(17, 110, 123, 546)}, kMenus},
    {1, Image(),                                        {Like(kFrame), Bounds(143, 108, 469, 516)}},
    {1, Panel(),                                        {Bounds(143, 108, 469, 516)}, kTrees},
    {1, Button().OnActivate(FavouriteTreePageUp),       {Like(kTreeToolButton), Position(152, 629), IconId(art::kTreePageUp),
                                                         FocusIconId(art::kTreePageUpLit), HoverIconId(art::kTreePageUpLit)}},
    {1, Button().OnActivate(FavouriteTreePageDown),     {Like(kTreeToolButton), Position(191, 629), IconId(art::kTreePageDown),
                                                         FocusIconId(art::kTreePageDownLit), HoverIconId(art::kTreePageDownLit)}},
    {1, Button(str::kExpandAll, FavouriteExpandAll),    {Like(kExpandAllLook), Bounds(233, 629, 248, 24)}, kExpandButton},
    {1, Image(),                                        {Like(kFrame), Bounds(624, 108, 382, 357)}},
    {1, Column(),                                       {Bounds(629, 110, 372, 353)}, kShortcuts},
    {1, Image(),                                        {Bounds(623, 515, 26, 26), ImageId(art::kFavouritesHint)}},
    {1, Label(str::kFavoritesHint),                     {Like(kBodyText), TextColour(kHintText), Position(657, 516), Width(349)}, kHint},
    {1, Button(str::kRecoverDefault, RecoverDefaultFavourites), {Like(kActionButton), Position(623, 624)}},
    {1, Button(str::kDeleteAll, DeleteAllFavourites),   {Like(kActionButton), Position(752, 624)}},
    {1, Button(str::kExitEsc, CloseFavourites),         {Like(kActionButton), Position(881, 624)}},
};
// clang-format on

const PageRecord* FirstMenuForm() {
    // The main menu is preferred wherever it stands in the tables. Failing that, the first page
    // that passes IsMenuForm is taken, and null means there is none.
    const auto& pages = Tables().pages;
    const auto main = std::ranges::find_if(
        pages, [](const PageRecord& page) { return IsMenuForm(page) && page.formId == form::kMain; });
    if (main != pages.end()) return &*main;
    const auto first = std::ranges::find_if(pages, IsMenuForm);
    return first != pages.end() ? &*first : nullptr;
}

// The page, with a button for each menu of the main forms.
Ref<ModelNode> BuildFavouritesPage() {
    Ref<ModelNode> page = BuildPage(kRows);
    // Must come before AddMenus, which finds the menu column through State().page.
    State().page = page;
    AddMenus();
    return page;
}

}  // namespace

// The page is made once, and comes back as it was left.
void HotKeyFavourites() {
    // Outside the advanced view the key does nothing.
    if (!IsAdvancedViewShown()) return;
    FavouritesState& state = State();
    // Noted before ShowPageNode, as afterwards the shown page and the focus would be this page's
    // own.
    state.returnPage = ShownPage();
    state.returnFocus = FocusedNode();
    if (!state.page) BuildFavouritesPage();
    ReloadModelValues(*state.page);
    SetReturnPage(state.page.Get());
    ShowPageNode(*state.page);
    // Done on each opening, not just the first, because the shared list may have been changed
    // elsewhere in the meantime.
    RebuildFavouriteList();
    // Each opening starts on this menu's tree and puts the focus on its first item. A tree built
    // earlier is used again, and without any menu form no tree is shown.
    if (const PageRecord* first = FirstMenuForm()) ShowFormTree(*first);
}

}  // namespace foyer
