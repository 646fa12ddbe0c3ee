// CFocusGroup: the views that can take keys, in the order of their registration, and the one that has the focus.
// A destroyed view drops out by itself.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <vector>

#include "gui/view/view.h"

namespace foyer {

enum class FocusNeighbour {
    Previous = 1,  // the nearest focusable view before the focused one
    Next = 2,
    First = 3,  // focusable or not
    Last = 4,
    LastFocusable = 5,
    FirstFocusable = 6,
    Current = 7,
};

class CFocusGroup {
public:
    // To the focused view and then its ancestors, until one handles it; with no focus, to the current page.
    void OnKeyAction(UiActionCode action);

    // A view that is listed already keeps its place and only takes the flag.
    void AddView(CView* view, bool focusable);
    // Lists the views, as focusable, right after `anchor`; nothing happens when that is not listed.
    void InsertViews(CView* anchor, std::span<CView* const> views);
    // A removed view that has the focus loses it.
    void RemoveViews(std::span<CView* const> views);
    // The listed ones of `views` swap places among themselves so that they stand in this order.
    void Reorder(std::span<CView* const> views);
    void Clear();

    CView* GetFocus() const { return focused_; }
    // The view whose FocusLost() runs, while the focus is on its way from it.
    CView* GetLosingFocus() const { return losing_; }
    // Ignored unless the view is listed as focusable. The view that has the focus loses it and gains it again. When
    // the focus has been placed anew by the time that the old view has lost it, it stays there.
    void SetFocus(CView* view);
    void DropFocus(CView* view);
    void FocusFirst();
    // Keeps a focus that is still focusable and in sight, else moves it to the first view that is.
    CView* EnsureFocus();
    // The searches for a focusable view pass over those that are out of sight.
    CView* FindNeighbour(FocusNeighbour kind) const;

private:
    struct Entry {
        WeakView view;
        bool focusable;
    };

    std::optional<size_t> IndexOf(const CView* view) const;
    bool IsFocusable(const CView* view) const;
    CView* Search(ptrdiff_t from, ptrdiff_t step, bool focusableOnly) const;
    void DropDestroyedViews();

    std::vector<Entry> entries_;
    std::set<const CView*> listed_;  // spares a new view the search, which keeps long pages linear
    size_t sweepAt_ = 0;
    WeakView focused_;
    WeakView losing_;
};

}  // namespace foyer
