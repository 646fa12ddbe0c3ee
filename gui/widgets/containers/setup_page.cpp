#include "gui/widgets/containers/setup_page.h"

#include "base/scope_exit.h"
#include "gui/application.h"
#include "gui/widgets/containers/horizontal_list.h"

namespace foyer {
namespace {

bool HasKind(const CView* view, const KindKey& kind) {
    return view && view->GetListener() && view->GetListener()->IsKind(kind);
}

}  // namespace

CVornSetupPageContainer::CVornSetupPageContainer(CView* parent) : CPageContainer(parent) {
    SetKindKey(kKind);
}

void CVornSetupPageContainer::Notify(NotifyCode code) {
    // Only a container inside the page tree has tabs and an owner to speak of.
    const CView* view = GetView();
    if (!view->GetParent() || view == CApplication::GetInstance().GetPageRoot()) return;
    switch (code) {
    case NotifyCode::Left: MoveTab(UiActionCode::Left); break;
    case NotifyCode::Right: MoveTab(UiActionCode::Right); break;
    case NotifyCode::Tab: Post(code); break;
    case NotifyCode::FocusGained:
        LinkFocusAndSelect();
        ReportFocusedPage();
        break;
    default: break;
    }
}

void CVornSetupPageContainer::MoveTab(UiActionCode key) {
    // A bar that does not wrap posts Left back from its first tab.
    if (movingTab_) return;
    const ScopedValue moving(movingTab_, true);
    CView* bar = GetView()->GetFirstChild();
    while (bar && !HasKind(bar, CHorizontalListContainer::kKind)) bar = bar->GetNextSibling();
    if (bar) bar->Command(key);
}

void CVornSetupPageContainer::ReportFocusedPage() {
    const CView* view = GetView()->GetFocusLink();
    if (!HasKind(view, CPageContainer::kKind)) return;
    while (view->GetFocusLink()) view = view->GetFocusLink();
    if (const CWidget* widget = Of(view))
        Send({.event = WidgetEvent::PageFocused, .focusedUserData = widget->GetUserData()});
}

}  // namespace foyer
