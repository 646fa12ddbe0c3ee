#include "setupui/advanced/form_navigation.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/forms/ports.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "foyer/main_form_set.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "gui/ports.h"
#include "gui/widgets/containers/page_container.h"
#include "setupui/actions/message_box_actions.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_page.h"
#include "setupui/bridge/question_row.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"
#include "setupui/services.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

// Each tab is as wide as its title: eight of a fixed width would run past the end of the bar.
constexpr Style kTab = {
    Like(kFlatButton),
    Height(29),
    ButtonWidth(240),
    FaceAutoSize(),
    FontSize(18),
    TextColour(kWhite),
    SelectedColour(kAccent),
    FocusImageId(art::kTabMark),
    HoverFocusImageId(art::kTabMark),
};

struct Tab {
    Ref<ModelNode> button;
    uint16_t page;
    uint16_t remembered;  // the page last shown under the tab
};

// Names a form across a rewriting of its form set, which may give it another page.
struct FormKey {
    EFI_HII_HANDLE handle;
    uint16_t formId;

    bool operator<(const FormKey& other) const {
        return std::tie(handle, formId) < std::tie(other.handle, other.formId);
    }
};

struct RememberedQuestion {
    QuestionKeys keys;
    size_t row;
};

// Where the focus goes on a form page that is shown: a switch to it starts at its top, unless its rows were made anew,
// when it comes back to the question last used on it; showing the current page again keeps that question. Setup
// entered again starts at the top, rows made anew or not.
enum class PageFocus : uint8_t { Switched, Remembered, Top };

struct Navigation {
    FormArea area;
    std::vector<Tab> tabs;
    size_t currentTab = 0;
    std::map<uint16_t, std::unique_ptr<FormPage>> pages;
    std::map<FormKey, RememberedQuestion> questions;
    uint16_t currentPage = kNoPage;
    size_t favouritesDepth = 0;  // sub-pages entered from the favourites tab
    Ref<ModelNode> fadingPage;
    bool formsChanged = false;
    Ref<ModelNode> lastTab;  // the tab last activated, which the advanced view gives the focus when it comes back
};

Navigation& State() {
    return RunState<Navigation>();
}

FormKey KeyOf(const PageRecord& page) {
    return {page.handle, page.formId};
}

FormPage* FindFormPageNode(uint16_t number) {
    const auto found = State().pages.find(number);
    return found != State().pages.end() ? found->second.get() : nullptr;
}

Tab* CurrentTab() {
    return State().tabs.empty() ? nullptr : &State().tabs[State().currentTab];
}

bool InFavouritesMode() {
    const Tab* tab = CurrentTab();
    return tab && IsMainForm(*GetPageRecord(tab->page), form::kFavorites);
}

// Under the favourites tab, a sub-page's path starts there and not at the page's own tab.
std::u16string PathOf(const PageRecord& page) {
    if (!InFavouritesMode()) return BuildPageTitlePath(page);
    return BuildPageTitlePath(*GetPageRecord(CurrentTab()->page)) + u'\\' +
           BuildPageTitlePath(page, State().favouritesDepth);
}

void ShowQuestionHelp(const PageRecord& page, ModelNode* row) {
    ModelNode& pane = *State().area.helpPane;
    const ControlRecord* control = row ? row->Descriptor().control : nullptr;
    pane.SetText(control ? QuestionHelp(*control) : std::u16string());
    RefreshModelTree(pane);
    if (!control || !row->Parent()) return;

    const std::vector<Ref<ModelNode>>& rows = row->Parent()->Children();
    const auto position = static_cast<size_t>(std::ranges::find(rows, Ref(row)) - rows.begin());
    State().questions[KeyOf(page)] = {control->Keys(), position};
}

// Up one level, and out of setup from a tab's own form.
void LeaveForm() {
    if (!OnPageBack()) ConfirmExitWithoutSaving();
}

FormPage* FindOrBuildFormPage(uint16_t number) {
    if (FormPage* built = FindFormPageNode(number)) return built;
    const PageRecord* page = GetPageRecord(number);
    if (!page || !IsShowableForm(*page) || !State().area.pages) return nullptr;

    FormPage::Handlers handlers = {
        .path = [number] { return PathOf(*GetPageRecord(number)); },
        .back = OnPageBack,
        .cancel = LeaveForm,
        .focusMoved = [number](ModelNode* row) { ShowQuestionHelp(*GetPageRecord(number), row); }};
    return (State().pages[number] = std::make_unique<FormPage>(*State().area.pages, *page, std::move(handlers))).get();
}

CPageContainer* ContainerOf(const ModelNode* page) {
    return page ? page->WidgetAs<CPageContainer>() : nullptr;
}

void StopPageAnimations() {
    const FormPage* current = FindFormPageNode(State().currentPage);
    for (CPageContainer* page :
         {ContainerOf(State().fadingPage.Get()), ContainerOf(current ? &current->Node() : nullptr)}) {
        if (page) page->AnimationEnd();
    }
    State().fadingPage = nullptr;
}

// The row of the question last used on the current page, while it is still there.
ModelNode* FindRememberedQuestionView(const FormPage& form) {
    const auto found = State().questions.find(KeyOf(*GetPageRecord(State().currentPage)));
    return found != State().questions.end() ? form.FindRow(found->second.keys, found->second.row) : nullptr;
}

// Tabs are known by their place in the bar: two form sets may each have a form of the same id.
void FocusFormTab(size_t index) {
    if (index < State().tabs.size()) FocusNode(*State().tabs[index].button);
}

// The tab is focused first: that marks it, and it keeps the focus if the form has nothing that takes it.
void FocusForm(const FormPage& form, bool toRemembered) {
    ModelNode& root = form.Node().Root();
    if (&root != ShownPage()) return;
    ModelNode* row = toRemembered ? FindRememberedQuestionView(form) : nullptr;

    CGuiState::GetInstance().ClearFocusGroups();
    RegisterFocusOrder(root);
    FocusFormTab(State().currentTab);
    if (row && FocusNode(*row)) return;
    // A sub-page starts at its first question rather than at the back button above it.
    const bool topLevel = IsTopLevelPage(*GetPageRecord(State().currentPage));
    for (const Ref<ModelNode>& question : form.List().Children()) {
        if ((topLevel || question->Descriptor().control) && FocusNode(*question)) return;
    }
    FocusNode(form.Node());
}

void HideFormPages() {
    for (const auto& [number, page] : State().pages) {
        if (!page->Node().IsDormant()) page->Node().SetDormant(true);
    }
}

// The tab above the page comes back to it when it is activated again.
void RememberTabPage(uint16_t number) {
    if (Tab* tab = CurrentTab()) tab->remembered = number;
}

bool EnterFormPageByIndex(uint16_t number, PageFocus focus = PageFocus::Switched) {
    FormPage* form = FindOrBuildFormPage(number);
    if (!form) return false;

    StopPageAnimations();
    HideFormPages();
    State().currentPage = number;
    RememberTabPage(number);
    ShowQuestionHelp(*GetPageRecord(number), nullptr);

    const bool rebuilt = form->RebindFormPage();
    form->Node().SetDormant(false);
    UpdateNodes(form->Node());
    FocusForm(*form, focus == PageFocus::Remembered || (rebuilt && focus == PageFocus::Switched));
    return true;
}

void SlideIn(const FormPage* from, const FormPage& to) {
    if (!PageTransitionEnabled() || from == &to) return;
    if (CPageContainer* leaving = ContainerOf(from ? &from->Node() : nullptr)) {
        State().fadingPage = &from->Node();
        leaving->SetFadeMode(true);
        leaving->StartSlideIn();
    }
    if (CPageContainer* entering = ContainerOf(&to.Node())) entering->StartSlideIn();
}

// A tab opens on the sub-page where it was left, if that is still there.
bool SwitchToTab(size_t index) {
    State().currentTab = index;
    const Tab& tab = State().tabs[index];
    if (EnterFormPageByIndex(tab.remembered)) return true;
    if (InFavouritesMode()) State().favouritesDepth = 0;
    return EnterFormPageByIndex(tab.page);
}

void OnFormTab(size_t index) {
    const FormPage* from = FindFormPageNode(State().currentPage);
    if (SwitchToTab(index)) SlideIn(from, *FindFormPageNode(State().currentPage));
}

// The page of one of our own forms, made when it is first asked for.
FormPage* FindFormPageNodeByForm(uint16_t formId) {
    const PageRecord* page = FindPageByFormId(kMainFormSetGuid, formId);
    return page ? FindOrBuildFormPage(page->number) : nullptr;
}

// A changed list is shown from its top, however deep the tab was left; the page makes its rows anew when shown.
void OnFavoritesTab(size_t index) {
    const FormPage* favourites = FindFormPageNodeByForm(form::kFavorites);
    if (!favourites) return;
    if (favourites->FavouritesChanged()) {
        State().favouritesDepth = 0;
        State().tabs[index].remembered = State().tabs[index].page;
    }
    OnFormTab(index);
}

// Makes the tab above the page the current one. A page that lies under none is shown under the tab that is current.
void SelectTabOf(uint16_t number) {
    const PageRecord* page = GetPageRecord(number);
    for (size_t steps = Tables().pages.size(); page && steps > 0 && !IsTopLevelPage(*page); --steps) {
        page = GetPageRecord(page->parent);
    }
    if (!page) return;
    const auto tab = std::ranges::find(State().tabs, page->number, &Tab::page);
    if (tab != State().tabs.end()) State().currentTab = tab - State().tabs.begin();
}

bool HasTab(const PageRecord& page) {
    return IsShowableForm(page) && IsTopLevelPage(page) && (!page.notListed || page.addedTopPage);
}

void AddTab(const PageRecord& page) {
    const size_t index = State().tabs.size();
    ModelNode& button = State().area.tabBar->Add(Button(), kTab);
    button.BindValue([index] { return BuildPageTitlePath(*GetPageRecord(State().tabs[index].page), 1); });
    if (IsMainForm(page, form::kFavorites)) {
        button.OnActivate([index] { OnFavoritesTab(index); });
    } else {
        button.OnActivate([index, &button] {
            OnFormTab(index);
            State().lastTab = &button;
        });
    }
    State().tabs.push_back({.button = &button, .page = page.number, .remembered = page.number});
}

// A form set that was rewritten may have moved its top form to another page, and one that was added needs a tab.
void UpdateTabs() {
    for (const PageRecord& page : Tables().pages) {
        if (!HasTab(page) || std::ranges::count(State().tabs, page.number, &Tab::page) != 0) continue;
        const auto orphan =
            std::ranges::find_if(State().tabs, [](const Tab& tab) { return !GetPageRecord(tab.page)->handle; });
        if (orphan == State().tabs.end()) {
            AddTab(page);
        } else {
            orphan->page = page.number;
        }
    }
    for (const Tab& tab : State().tabs) {
        tab.button->SetState(GetPageRecord(tab.page)->handle ? WidgetState::Normal : WidgetState::Hidden);
    }
    UpdateNodes(*State().area.tabBar);
}

void ShowFirstForm() {
    const PageRecord* main = FindPageByFormId(kMainFormSetGuid, form::kMain);
    for (const uint32_t number : {Post().startPageRequest, uint32_t{main ? main->number : kRootPage}}) {
        SelectTabOf(number);
        if (EnterFormPageByIndex(number, PageFocus::Remembered)) return;
    }
    for (size_t tab = 0; tab < State().tabs.size(); ++tab) {
        if (SwitchToTab(tab)) return;
    }
}

// The changes that waited behind another page are taken now.
void CatchUpWithForms() {
    if (State().formsChanged && State().area.pages) {
        State().formsChanged = false;
        UpdateTabs();
    }
}

}  // namespace

void BuildAdvancedTabBar(FormArea area) {
    State().area = std::move(area);
    UpdateTabs();
}

void ShowCurrentForm() {
    CatchUpWithForms();
    if (State().currentPage == kNoPage) {
        ShowFirstForm();
    } else if (!EnterFormPageByIndex(State().currentPage, PageFocus::Remembered) &&
               !EnterFormPageByIndex(AddedFormSetParent(), PageFocus::Remembered)) {
        ShowFirstForm();
    }
}

void ShowCurrentTabForm() {
    if (State().currentPage == kNoPage) return ShowCurrentForm();
    CatchUpWithForms();
    const Tab* tab = CurrentTab();
    if (InFavouritesMode()) State().favouritesDepth = 0;
    if (!tab || !EnterFormPageByIndex(tab->page, PageFocus::Top)) ShowCurrentForm();
}

void ShowQuestion(const ControlRecord& control) {
    const PageRecord* page = GetPageRecord(control.page);
    if (!page) return;
    State().questions[KeyOf(*page)] = {control.Keys(), 0};
    SelectTabOf(control.page);
    EnterFormPageByIndex(control.page, PageFocus::Remembered);
}

bool OnPageBack() {
    const PageRecord* page = GetPageRecord(State().currentPage);
    if (!page) return false;
    if (InFavouritesMode() && State().favouritesDepth > 0) {
        if (--State().favouritesDepth == 0 || IsTopLevelPage(*page)) {
            State().favouritesDepth = 0;
            return EnterFormPageByIndex(CurrentTab()->page);
        }
    }
    return !IsTopLevelPage(*page) && EnterFormPageByIndex(page->parent);
}

void RefreshCurrentForm() {
    if (const FormPage* form = FindFormPageNode(State().currentPage)) RunRefreshCountdowns(form->List());
}

ModelNode* LastTabNode() {
    return State().lastTab.Get();
}

uint16_t ShownEnginePage() {
    return State().currentPage == kNoPage ? kRootPage : State().currentPage;
}

void ShowFormPage(uint16_t page) {
    if (!FindOrBuildFormPage(page)) return;
    // A page that takes the place of one whose form set was rewritten is no step forward.
    const bool forward = page != State().currentPage && FindFormPageNode(State().currentPage);
    if (!InFavouritesMode()) {
        SelectTabOf(page);
    } else if (forward) {
        ++State().favouritesDepth;
    }
    EnterFormPageByIndex(page);
}

void ExitCurrentForm() {
    if (State().currentPage == kNoPage || OnPageBack()) return;
    // The driver has already stored or taken back its form: another driver's browser call ends with it, without asking,
    // as the callers of the form browser expect of an exit request.
    if (CurrentFormSetFilter()) return MessageBoxYes(MessageBoxAction::ExitWithoutSaving);
    ShowMessageBox({str::kExitWithoutSaving, str::kExitWithoutSavingQuestion}, MessageBoxAction::DiscardAndLeaveForm);
}

// A page gets its rows when it is first shown.
void BuildFormPageNodes(uint16_t first, uint16_t end) {
    for (uint16_t page = first; page < end; ++page) FindOrBuildFormPage(page);
}

void DropFormPageNode(const PageRecord& page) {
    State().pages.erase(page.number);
    State().formsChanged = true;
}

void RebindPageNodes() {
    State().formsChanged = true;
}

// The engine changes its tables one form at a time, so the tabs and the current page catch up once it has finished.
// Behind another page (the simplified page, the front page) they wait until the advanced view is shown again.
void ShowRequestedPage() {
    if (!State().formsChanged || !State().area.pages || !IsAdvancedViewShown()) return;
    const FormPage* form = FindFormPageNode(State().currentPage);
    if (!form || form->HasDynamicRows()) {
        ShowCurrentForm();
    } else {
        State().formsChanged = false;
        UpdateTabs();
    }
}

}  // namespace foyer
