#include "engine/textui/memo.h"

#include <algorithm>

#include "engine/console/text_layout.h"
#include "engine/textui/colours.h"
#include "engine/textui/decorations.h"

namespace foyer {

UiMemo::UiMemo(std::u16string text) : text_(std::move(text)) {
    SetAttribute(CurrentColours().textBackground);
}

void UiMemo::SetText(std::u16string text) {
    if (text != text_) firstLine_ = 0;
    text_ = std::move(text);
}

void UiMemo::Draw() {
    const TextRect& area = Area();
    const auto lines = WrapText(text_, area.width);
    firstLine_ = std::min(firstLine_, Less(lines.size(), area.height));
    BlankArea(area, Attribute());
    for (size_t row = 0; row < area.height && firstLine_ + row < lines.size(); ++row) {
        WriteAlignedText(area.left, area.left + area.width, area.top + row, alignment_, lines[firstLine_ + row],
                         Attribute());
    }
    MarkRowsDirty(area.top, area.top + area.height);
}

bool UiMemo::HandleAction(const ActionRecord& action) {
    if (scrolls_ && action.Code() == UiActionCode::ScrollHelpUp) firstLine_ = Less(firstLine_, 1);
    if (scrolls_ && action.Code() == UiActionCode::ScrollHelpDown) ++firstLine_;
    return false;  // the keys are also letters, which others may want
}

size_t UiMemo::GetHeight() const {
    return WrapText(text_, Area().width).size();
}

}  // namespace foyer
