#include "setupui/model/page_display.h"

#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/render/render_manager.h"
#include "gui/time/timer_service.h"
#include "gui/widgets/notify_code.h"
#include "setupui/model/refresh.h"
#include "setupui/model/tool_tip.h"
#include "setupui/overlay.h"
#include "setupui/run_state.h"
#include "setupui/theme.h"

namespace foyer {
namespace {

using namespace theme;

constexpr PageTableRow kEmptyPage[] = {{0, Panel(), {Bounds(0, 0, 1024, 786), Background(gfx::kBlack)}}};

struct Display {
    Ref<ModelNode> shown;
    Ref<ModelNode> returnPage;
    Ref<ModelNode> returnFocus;
    Ref<ModelNode> emptyPage = BuildPage(kEmptyPage);
    std::vector<Ref<ModelNode>> pages;  // all that have been shown
    int modalDepth = 0;
};

Display& State() {
    return RunState<Display>();
}

// Lists the page, and lets go of those that nobody else wants any more.
void KeepPage(ModelNode& page) {
    std::erase_if(State().pages,
                  [&](const Ref<ModelNode>& other) { return other == &page || other->ReferenceCount() == 1; });
    State().pages.push_back(&page);
}

CView* FindFocusTarget(const ModelNode& node) {
    CView* view = node.GetView();
    if (!view || !view->IsVisible()) return nullptr;
    if (view->IsFocusable()) return view->IsFocusEnabled() ? view : nullptr;
    return view->FindFocusTarget();
}

void LeaveShownPage() {
    Display& display = State();
    if (display.shown && display.shown == display.returnPage) {
        if (ModelNode* focused = FocusedNode()) display.returnFocus = focused;
    }
    CGuiState& gui = CGuiState::GetInstance();
    gui.CancelPointerPress();
    gui.ClearFocusGroups();
}

}  // namespace

void ShowPageNode(ModelNode& page, ModelNode* focus) {
    const Ref<ModelNode> protectPage(&page);
    const Ref<ModelNode> protectFocus(focus);
    Display& display = State();
    const bool switched = display.shown != &page;

    HideToolTip();
    if (switched) LeaveShownPage();
    display.shown = &page;
    KeepPage(page);
    if (switched) RegisterFocusOrder(page);
    RefreshModelTree(page);

    CView* view = page.GetView();
    if (view && view->GetNextSibling()) view->BringToFront();
    CRenderManager::GetInstance().SetPageView(view);
    CTimerService::GetInstance().SetPageTimerView(view);

    if (!focus || !FocusNode(*focus)) CGuiState::GetInstance().GetFocusGroup().EnsureFocus();
    PlaceOverlay(page.Descriptor().hidesOverlay);
}

ModelNode* ShownPage() {
    return State().shown.Get();
}

ModelNode* ReturnPage() {
    return State().returnPage.Get();
}

ModelNode* ReturnFocus() {
    return State().returnFocus.Get();
}

void SetReturnPage(ModelNode* page, ModelNode* focus) {
    State().returnPage = page;
    SetReturnFocus(focus);
}

void SetReturnFocus(ModelNode* focus) {
    State().returnFocus = focus;
}

void ShowReturnPage() {
    if (ModelNode* page = ReturnPage()) {
        ShowPageNode(*page, ReturnFocus());
    } else {
        ShowEmptyPage();
    }
}

void CloseDialog() {
    if (ModalDialogOpen()) {
        CGuiState::GetInstance().QuitModalLoop();
    } else {
        ShowReturnPage();
    }
}

ModelNode& EmptyPageNode() {
    return *State().emptyPage;
}

void ShowEmptyPage() {
    ShowPageNode(EmptyPageNode());
}

bool FocusNode(ModelNode& node) {
    if (&node.Root() != ShownPage()) return false;
    for (const ModelNode* outer = &node; outer; outer = outer->Parent()) {
        if (outer->IsDormant()) return false;
    }
    const Ref<CView> target = FindFocusTarget(node);
    if (!target) return false;

    CFocusGroup& group = CGuiState::GetInstance().GetFocusGroup();
    if (group.GetFocus() != target.Get()) group.SetFocus(target.Get());

    // Lists scroll by the positions of their rows, which must have settled first.
    CUpdateQueue::GetInstance().Flush();
    target->NotifyAncestor(NotifyCode::RevealFocus);
    return true;
}

ModelNode* FocusedNode() {
    ModelNode* page = ShownPage();
    return page ? FindNodeOfView(*page, CGuiState::GetInstance().GetFocusGroup().GetFocus()) : nullptr;
}

void ReloadPageModels() {
    for (const Ref<ModelNode>& page : State().pages) ReloadModelValues(*page);
}

namespace {

// A dialog that opens while the focus leaves a view, such as the box of a number out of its range, gives the focus back
// to that view: the move that it interrupted does not go on.
ModelNode* NodeToRefocus() {
    ModelNode* page = ShownPage();
    const CFocusGroup& group = CGuiState::GetInstance().GetFocusGroup();
    return page ? FindNodeOfView(*page, group.GetFocus() ? group.GetFocus() : group.GetLosingFocus()) : nullptr;
}

}  // namespace

// Counted: a box opened inside another modal dialog leaves that dialog modal when it ends, and F12 alone goes on.
ModalScope::ModalScope()
    : page_(ShownPage()), focus_(NodeToRefocus()), outerLoopQuitting_(CGuiState::GetInstance().IsModalLoopQuitting()) {
    ++State().modalDepth;
    CGuiState::GetInstance().ForgetLeftDown();
}

ModalScope::~ModalScope() {
    --State().modalDepth;
    if (!outerLoopQuitting_) CGuiState::GetInstance().ContinueModalLoop();

    // Back to the page in front when the box opened, not the return page: a box over a dialog page, or over another
    // modal dialog whose loop goes on, would otherwise take that dialog away. The page may let the main page show
    // through, and the dialog must not stay between the two.
    const Ref<ModelNode> dialog = ShownPage();
    if (dialog && dialog != page_ && dialog->GetView()) dialog->GetView()->SendToBack();
    if (page_) {
        ShowPageNode(*page_, focus_.Get());
    } else {
        ShowEmptyPage();
    }
}

bool ModalDialogOpen() {
    return State().modalDepth > 0;
}

void RunModalPage(ModelNode& page, ModelNode* focus) {
    const ModalScope modal;
    ShowPageNode(page, focus);
    CGuiState::GetInstance().RunModalLoop();
}

}  // namespace foyer
