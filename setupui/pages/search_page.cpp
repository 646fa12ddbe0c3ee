#include "setupui/pages/search_page.h"

#include <algorithm>

#include "base/text.h"
#include "engine/format.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/special_control.h"
#include "foyer/main_form_set.h"
#include "generated/strings.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/bridge/question_row.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kQueryField = 1, kResults };

constexpr size_t kQueryLength = 32;
constexpr size_t kShortestQuery = 2;  // a single digit is searched all the same

// Tables, lists and the pages of other drivers, which hold no setting that a search could stand for.
constexpr uint16_t kUnsearchedForms[] = {10082, 10005, 10081, 10263, 10038, 10025, 10022, 10023,
                                         10024, 10261, 10027, 10028, 10277, 10041, 10069, 10070,
                                         10075, 10072, 10073, 10053, 10054, 10055, 10056};

constexpr ControlType kSearchedTypes[] = {ControlType::OneOf, ControlType::Checkbox, ControlType::Numeric,
                                          ControlType::String};

struct SearchState {
    Ref<ModelNode> page;
    Ref<ModelNode> returnPage;
    Ref<ModelNode> returnFocus;
    std::u16string query;
    bool searched = false;  // since the query last changed
};

SearchState& State() {
    return RunState<SearchState>();
}

bool IsSearchedPage(const PageRecord& page) {
    return page.handle && page.formId != 0 && FormSetOf(page).guid == kMainFormSetGuid &&
           !std::ranges::count(kUnsearchedForms, page.formId) && !page.controls.empty();
}

bool IsSearchedControl(const ControlRecord& control) {
    return std::ranges::count(kSearchedTypes, control.type) && !GetConditionValue(control).IsSpecial();
}

// Translations are not searched, so every user finds the same settings by the same words.
std::u16string EnglishPrompt(const ControlRecord& control) {
    std::u16string prompt = LookupHiiString(control.handle, control.promptToken, "en-US");
    if (prompt.empty()) prompt = LookupHiiString(control.handle, control.promptToken);
    return ToUpper(prompt);
}

bool IsTooShort(std::u16string_view query) {
    return query.size() < kShortestQuery && !(query.size() == 1 && IsDigit(query.front()));
}

void ShowSearchResults(std::span<const MyFavEntry> hits) {
    ModelNode& list = DialogPart(*State().page, kResults);
    list.RemoveChildren();
    for (const MyFavEntry& hit : hits) {
        const ControlRecord* control = FindFavouriteQuestion(hit);
        if (control) BuildControlRow(list, *control);
    }
}

void Tell(std::u16string title, std::u16string text) {
    RunMessageBox(std::move(title), std::move(text), BoxType::Ok);
    FocusNode(DialogPart(*State().page, kQueryField));
}

void RunQuery() {
    SearchState& state = State();
    state.searched = true;
    if (IsTooShort(state.query)) return Tell(u"", OwnString(str::kSearchTooShort));

    const auto hits = RunSearch(state.query);
    ShowSearchResults(hits);
    ShowPageNode(*state.page);
    if (hits.empty())
        Tell(OwnString(str::kSearchNotFound), Format(OwnString(str::kSearchNoMatch), ToUpper(state.query)));
}

SettingValue QueryValue() {
    return State().query;
}

WidgetOptions QueryLimits() {
    return LengthLimits{0, kQueryLength};
}

void SearchEdited(ModelNode&, WidgetAction& action) {
    const auto* text = std::get_if<std::u16string>(&action.value);
    if (!text) return;
    State().query = *text;
    RunQuery();
}

void QueryChanging() {
    State().searched = false;
}

// Leaving the field for the button has handed its text over already, and searched with it.
void SearchOk() {
    if (!State().searched) RunQuery();
}

void SearchCancel() {
    SearchState& state = State();
    DialogPart(*state.page, kResults).RemoveChildren();
    SetReturnPage(state.returnPage.Get(), state.returnFocus.Get());
    ReloadPageModels();  // the rows may have changed what the page shows
    ShowReturnPage();
}

void SearchTick() {
    RunRefreshCountdowns(DialogPart(*State().page, kResults));
}

// The field wears the dialogs' look, white text that the focus lights, on the band itself.
constexpr Style kQueryStyle = {TextColour(kWhite),
                               FocusColour(kAccent),
                               DisabledColour(kDialogDisabled),
                               Bounds(110, 110, 300, 30),
                               Margins(10, 10),
                               TextX(5),
                               FontSize(15),
                               TextAlign(TextPlacement::Centre),
                               AutoCommit()};
constexpr Style kSmallButton = {Like(kDialogButton), Size(70, 30)};

// clang-format off
constexpr PageTableRow kRows[] = {
    {0, Panel().OnCancel(SearchCancel).OnTimer(SearchTick), {Like(kFullScreen)}},
    {1, Image(),                                           {Like(kDimLayer)}},
    {1, Image(),                                           {Bounds(0, 80, 1024, 600), Background(kBand)}},
    {1, Label(str::kSearch),                               {Like(kDialogText), FontSize(15), Position(110, 90), Width(850)}},
    {1, Edit(SettingValueType::Text, QueryValue, QueryLimits, SearchEdited)
            .On(WidgetEvent::Editing, QueryChanging),
                                                           {Like(kQueryStyle)}, kQueryField},
    {1, Button(str::kSearchOk, SearchOk),                  {Like(kSmallButton), Position(250, 155)}},
    {1, Button(str::kSearchExit, SearchCancel),             {Like(kSmallButton), Position(330, 155)}},
    {1, Label(str::kSearchNote),                           {Like(kDialogText), FontSize(15), Position(460, 90), Width(420)}},
    {1, Separator(),                                       {Like(kDialogSeparator), Position(95, 200), Width(850)}},
    {1, Column(),                                          {Bounds(95, 220, 850, 460)}, kResults},
};
// clang-format on

Ref<ModelNode> BuildSearchPage() {
    return BuildPage(kRows);
}

}  // namespace

std::vector<MyFavEntry> RunSearch(std::u16string_view query) {
    const std::u16string wanted = ToUpper(query);
    std::vector<MyFavEntry> hits;
    for (const PageRecord& page : Tables().pages) {
        if (!IsSearchedPage(page)) continue;
        for (const ControlRecord& control : page.controls) {
            if (IsSearchedControl(control) && EnglishPrompt(control).find(wanted) != std::u16string::npos) {
                hits.push_back(FavouriteEntryOf(control));
            }
        }
    }
    return hits;
}

void HotKeySearch() {
    if (!IsAdvancedViewShown() && !IsJyxPageShown()) return;
    SearchState& state = State();
    state.returnPage = ShownPage();
    state.returnFocus = FocusedNode();
    state.query.clear();
    state.searched = false;
    state.page = BuildSearchPage();
    SetReturnPage(state.page.Get());
    ShowPageNode(*state.page, &DialogPart(*state.page, kQueryField));
}

}  // namespace foyer
