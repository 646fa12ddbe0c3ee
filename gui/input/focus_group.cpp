#include "gui/input/focus_group.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "gui/gui_state.h"
#include "gui/render/render_manager.h"

namespace foyer {

void CFocusGroup::OnKeyAction(UiActionCode action) {
    const Ref<CView> focused = focused_.Get();
    if (!focused) {
        if (CView* page = CRenderManager::GetInstance().GetPageView()) page->Command(action);
        return;
    }
    CView* receiver = focused.Get();
    if (const auto index = focused->HasKeyRedirect() ? IndexOf(receiver) : std::nullopt) {
        if (CView* next = Search(*index + 1, 1, /*focusableOnly=*/false)) receiver = next;
    }
    if (receiver->Command(action)) return;
    for (Ref<CView> ancestor = focused->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (ancestor->Command(action)) return;
    }
}

std::optional<size_t> CFocusGroup::IndexOf(const CView* view) const {
    if (!view || !listed_.contains(view)) return std::nullopt;
    for (size_t index = entries_.size(); index-- > 0;) {
        if (entries_[index].view == view) return index;
    }
    return std::nullopt;
}

bool CFocusGroup::IsFocusable(const CView* view) const {
    const auto index = IndexOf(view);
    return index && entries_[*index].focusable;
}

CView* CFocusGroup::Search(ptrdiff_t from, ptrdiff_t step, bool focusableOnly) const {
    for (ptrdiff_t index = from; index >= 0 && index < std::ssize(entries_); index += step) {
        const Entry& entry = entries_[index];
        // The controls of a part of the page that is out of sight, such as a sub-page that was left, stay listed
        // but must not take the focus from the keys.
        if (entry.view && (!focusableOnly || (entry.focusable && entry.view->IsShown()))) return entry.view;
    }
    return nullptr;
}

// Sweeps whenever the list has doubled, which keeps both its size and the cost of an addition bounded.
void CFocusGroup::DropDestroyedViews() {
    if (entries_.size() < sweepAt_) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.view; });
    listed_.clear();
    for (const Entry& entry : entries_) listed_.insert(entry.view);
    sweepAt_ = 2 * entries_.size();
}

void CFocusGroup::AddView(CView* view, bool focusable) {
    if (!view) return;
    if (const auto index = IndexOf(view)) {
        entries_[*index].focusable = focusable;
        return;
    }
    DropDestroyedViews();
    entries_.push_back({view, focusable});
    listed_.insert(view);
}

void CFocusGroup::InsertViews(CView* anchor, std::span<CView* const> views) {
    if (!IndexOf(anchor)) return;
    std::vector<Entry> added;
    for (CView* view : views) {
        if (!view || view == anchor) continue;
        if (const auto index = IndexOf(view)) entries_.erase(entries_.begin() + *index);
        added.push_back({view, true});
        listed_.insert(view);
    }
    entries_.insert(entries_.begin() + *IndexOf(anchor) + 1, added.begin(), added.end());
}

void CFocusGroup::RemoveViews(std::span<CView* const> views) {
    for (CView* view : views) {
        if (const auto index = IndexOf(view)) entries_.erase(entries_.begin() + *index);
        listed_.erase(view);
    }
    if (!IndexOf(focused_)) DropFocus(focused_);
}

void CFocusGroup::Reorder(std::span<CView* const> views) {
    std::vector<size_t> places;
    std::vector<Entry> ordered;
    for (const CView* view : views) {
        const auto index = IndexOf(view);
        if (!index || std::ranges::find(places, *index) != places.end()) continue;
        places.push_back(*index);
        ordered.push_back(entries_[*index]);
    }
    std::ranges::sort(places);
    for (size_t i = 0; i < places.size(); ++i) entries_[places[i]] = ordered[i];
}

void CFocusGroup::Clear() {
    if (!CGuiState::GetInstance().IsMainLoopQuitting()) {
        DropFocus(focused_);
        // The view may have opened a dialog as it lost the focus, a field whose box refuses what it holds, and that
        // dialog gives the focus out again as it closes. Those views are leaving too, and none keeps a focused look.
        DropFocus(focused_);
    }
    focused_ = nullptr;
    entries_.clear();
    listed_.clear();
    sweepAt_ = 0;
}

void CFocusGroup::SetFocus(CView* view) {
    if (!IsFocusable(view)) return;
    const WeakView next = view;  // the view that loses the focus may destroy it
    DropFocus(focused_);
    // ...or take it back, as a field does whose box refuses what it holds: then the move gives way.
    if (focused_) return;
    focused_ = next;
    if (next) next->FocusGained();
}

void CFocusGroup::DropFocus(CView* view) {
    if (!view || view != focused_) return;
    focused_ = nullptr;
    const ScopedValue losing(losing_, WeakView(view));
    view->FocusLost();
}

void CFocusGroup::FocusFirst() {
    SetFocus(FindNeighbour(FocusNeighbour::FirstFocusable));
}

CView* CFocusGroup::EnsureFocus() {
    if (!IsFocusable(focused_) || !focused_->IsShown()) FocusFirst();
    return focused_;
}

CView* CFocusGroup::FindNeighbour(FocusNeighbour kind) const {
    const ptrdiff_t last = std::ssize(entries_) - 1;
    const auto besideFocus = [this](ptrdiff_t step) -> CView* {
        const auto index = IndexOf(focused_);
        return index ? Search(static_cast<ptrdiff_t>(*index) + step, step, /*focusableOnly=*/true) : nullptr;
    };
    switch (kind) {
    case FocusNeighbour::Previous: return besideFocus(-1);
    case FocusNeighbour::Next: return besideFocus(1);
    case FocusNeighbour::First: return Search(0, 1, /*focusableOnly=*/false);
    case FocusNeighbour::Last: return Search(last, -1, /*focusableOnly=*/false);
    case FocusNeighbour::LastFocusable: return Search(last, -1, /*focusableOnly=*/true);
    case FocusNeighbour::FirstFocusable: return Search(0, 1, /*focusableOnly=*/true);
    case FocusNeighbour::Current: return focused_;
    }
    return nullptr;
}

}  // namespace foyer
