#include "textsetup/controls/selector.h"

#include "engine/console/text_layout.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/textui/colours.h"
#include "engine/textui/decorations.h"
#include "textsetup/application.h"

namespace foyer {
namespace {

constexpr size_t kArrowColumns = 2;

// Forms may name each other as parents, so the walk is bounded.
uint16_t TopLevelAncestor(uint16_t page) {
    for (size_t steps = Tables().pages.size(); steps > 0 && Tables().pages[page].parent != kRootPage; --steps) {
        if (GetPageRecord(Tables().pages[page].parent) == nullptr) break;
        page = Tables().pages[page].parent;
    }
    return page;
}

}  // namespace

std::vector<uint16_t> TopLevelPages() {
    std::vector<uint16_t> numbers;
    for (const PageRecord& page : Tables().pages) {
        if (page.handle != nullptr && page.parent == kRootPage && !page.notListed) numbers.push_back(page.number);
    }
    return numbers;
}

SelectorControl::SelectorControl(UiApplication& application, uint16_t page) : application_(application) {
    const uint16_t top = TopLevelAncestor(page);
    inSubPage_ = top != page;
    current_ = std::ranges::find(tabs_, top) - tabs_.begin();
}

void SelectorControl::Draw() {
    const TextRect& bar = Area();
    const size_t room = bar.width - 2 * kArrowColumns;
    std::vector<std::u16string> titles;
    for (const uint16_t tab : tabs_) {
        const PageRecord& page = Tables().pages[tab];
        titles.push_back(u' ' + Ellipsize(LookupHiiString(page.handle, page.titleToken), room - 2) + u' ');
    }

    // The titles are split into screens; this finds the one that holds the current title.
    size_t first = 0;
    size_t end = 0;
    for (size_t used = 0; end < titles.size(); used += TextColumns(titles[end++])) {
        if (used + TextColumns(titles[end]) <= room) continue;
        if (end > current_) break;
        first = end;
        used = 0;
    }

    BlankArea(bar, Attribute());
    const ColourScheme colours = CurrentColours();
    size_t column = bar.left + kArrowColumns;
    for (size_t i = first; i < end; column += TextColumns(titles[i++])) {
        if (i == current_) WriteTextAt(column, bar.top, titles[i], colours.tabForeground | colours.tabBackground);
        if (i != current_ && !inSubPage_) WriteTextAt(column, bar.top, titles[i], Attribute());
    }
    if (!inSubPage_ && first > 0) WriteGlyphs(bar.left, bar.top, glyph::kLeft, 1);
    if (!inSubPage_ && end < titles.size()) WriteGlyphs(bar.left + bar.width - 1, bar.top, glyph::kRight, 1);
}

bool SelectorControl::HandleAction(const ActionRecord& action) {
    const UiActionCode code = action.Code();
    if ((code != UiActionCode::Left && code != UiActionCode::Right) || application_.IsModalPage()) return false;
    if (inSubPage_ || tabs_.empty()) return true;
    application_.PageRequestCallback(
        tabs_[(current_ + (code == UiActionCode::Right ? 1 : tabs_.size() - 1)) % tabs_.size()]);
    return true;
}

}  // namespace foyer
