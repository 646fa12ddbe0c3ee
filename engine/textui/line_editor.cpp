#include "engine/textui/line_editor.h"

namespace foyer {

void LineEditor::SetText(std::u16string_view text) {
    text_ = MakeSecret(text.substr(0, maxLength_));
}

std::u16string LineEditor::ShownText() const {
    return masking_ == Masking::On ? std::u16string(text_.size(), u'*') : std::u16string(AsText(text_));
}

void LineEditor::Edit(const ActionRecord& action) {
    if (action.Key() == nullptr || action.IsIdleKey()) return;
    switch (action.Code()) {
    case UiActionCode::Left:
    case UiActionCode::Right:
    case UiActionCode::Up:
    case UiActionCode::Down:
    case UiActionCode::Next: return;
    case UiActionCode::Backspace:
        if (!text_.empty()) text_.pop_back();
        return;
    default:
        if (!Accepts(action.Key()->character)) return HookInvalidKey();
        text_.push_back(action.Key()->character);
    }
}

bool LineEditor::Accepts(char16_t character) const {
    return text_.size() < maxLength_ && character >= u' ' && (masking_ == Masking::Off || character <= u'~');
}

}  // namespace foyer
