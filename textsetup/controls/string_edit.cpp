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
    const std::u16string old = *ValueText();
    // Esc leaves the text as it was, and that is checked, written and told like any other answer.
    SecretText text = RunPopupEdit(Prompt(), old, GetQuestionMaximum(Record().op)).value_or(MakeSecret(old));
    if (!text.empty() && text.size() < GetQuestionMinimum(Record().op)) {
        ShowInvalidInputRange();
        return true;
    }
    text.resize(GetQuestionStorageWidth(Record().op) / sizeof(char16_t));
    // A driver that refuses has the old text put back in the cache, where the control reads it from.
    return !EFI_ERROR(Commit(AsBytes(text)));
}

}  // namespace foyer
