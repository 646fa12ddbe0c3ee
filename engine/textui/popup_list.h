// A list to choose from: the options of a question, or a menu with separators, greyed entries and a help area.
#pragma once

#include <vector>

#include "engine/textui/decorations.h"
#include "engine/textui/popup.h"

namespace foyer {

struct PopupListItem {
    enum class Kind { Normal, Greyed, Separator };

    std::u16string text;
    Kind kind = Kind::Normal;

    bool operator==(const PopupListItem&) const = default;
};

// It only moves its selection; its owner acts on Enter and Esc.
class UiPopupList : public UiPopup {
public:
    enum class Mode { Options, Menu };

    UiPopupList(Mode mode, std::u16string title, std::u16string help = {});

    // Lays the box out anew, over the screen as it was before.
    void SetItems(std::vector<PopupListItem> items);
    using UiPopup::SetTitle;

    size_t Selected() const { return selected_; }
    // That item or, when it cannot be chosen, the next one that can.
    void Select(size_t index);
    bool IsSelectable(size_t index) const;
    size_t RowOf(size_t index) const { return Area().top + 1 + index - first_; }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    size_t VisibleCount() const { return Area().height - 2; }
    bool Scrolls() const { return items_.size() > VisibleCount(); }
    void Step(size_t distance);
    void FollowSelection();
    void DrawItem(size_t index) const;

    ScreenSnapshot snapshot_;
    Mode mode_;
    std::vector<PopupListItem> items_;
    size_t selected_ = 0;
    size_t first_ = 0;
};

}  // namespace foyer
