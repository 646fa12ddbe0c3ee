#include "engine/textui/popup.h"

#include <algorithm>

#include "engine/console/text_layout.h"
#include "engine/textui/colours.h"
#include "engine/textui/decorations.h"

namespace foyer {
namespace {

constexpr size_t kTitleAreaRows = 2;
constexpr size_t kFrameColumns = 2;

}  // namespace

UiPopup::UiPopup(Layout layout, std::u16string title, std::u16string help)
    : layout_(layout), title_(std::move(title)), help_(std::move(help)) {
    SetAttribute(CurrentColours().Popup());
}

void UiPopup::Centre() {
    const size_t topmost = layout_ == Layout::Partitioned ? kTitleAreaRows : 0;
    SetPosition(Less(ConsoleSize().columns, Area().width) / 2,
                std::max(topmost, Less(ConsoleSize().rows, Area().height) / 2));
}

void UiPopup::Draw() {
    Centre();
    MarkScreenDirty();
    if (layout_ == Layout::Partitioned) return DrawPartitioned();

    const TextRect& box = Area();
    DrawTextBox(box, Attribute(), {.frame = true, .shadow = true});
    if (layout_ == Layout::Plain) return DrawCaption(box.top, title_);
    DrawWrappedText({box.left + 2, box.top, Less(box.width, 3), box.height - 1}, StripColorEscapes(title_),
                    Attribute());
}

// A caption is centred on the screen, as the box is, and cut so that it leaves the frame's corners whole.
void UiPopup::DrawCaption(size_t row, std::u16string_view text) const {
    if (text.empty()) return;
    const std::u16string caption = u' ' + Ellipsize(text, Less(Area().width, kFrameColumns + 2)) + u' ';
    WriteAlignedText(0, ConsoleSize().columns, row, TextAlignment::Centre, caption, kKeepAttribute);
}

void UiPopup::DrawPartitioned() const {
    const TextRect& box = Area();
    const auto helpLines = help_.empty() ? std::vector<std::u16string_view>() : SplitLines(help_);
    const size_t above = title_.empty() ? 0 : kTitleAreaRows;
    const size_t below = help_.empty() ? 0 : helpLines.size() + 1;
    DrawTextBox({box.left, box.top - above, box.width, box.height + above + below}, Attribute(), {.frame = true});

    if (above != 0) DrawSeparator(box, box.top);
    DrawCaption(box.top - 1, title_);

    size_t row = box.top + box.height - 1;
    if (below != 0) DrawSeparator(box, row);
    for (const std::u16string_view line : helpLines) DrawCaption(++row, line);
}

}  // namespace foyer
