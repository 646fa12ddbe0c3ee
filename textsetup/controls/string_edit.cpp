#include "textsetup/controls/string_edit.h"

#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "engine/textui/popup_edit.h"

namespace foyer {

std::optional<std::u16string> UiEdit::ValueText() const {
    return ReadQuestionText(Record()).ValueOr({});
}

bool UiEdit::Edit(const ActionRecord& action) {
    if (action.Code() != UiActionCode::Select) return false;
    auto text = RunPopupEdit(Prompt(), *ValueText(), GetQuestionMaximum(Record().op));
    if (!text) return true;
    if (!text->empty() && text->size() < GetQuestionMinimum(Record().op)) {
        ShowInvalidInputRange();
        return true;
    }
    text->resize(GetQuestionStorageWidth(Record().op) / sizeof(char16_t));
    Commit(AsBytes(*text));
    return true;
}

}  // namespace foyer
