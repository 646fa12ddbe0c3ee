#include "textsetup/controls/password.h"

#include "boot/security/password_hash.h"
#include "boot/security/password_questions.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/textui/message_box.h"
#include "engine/textui/popup_edit.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// Nothing when the user pressed Esc.
std::optional<SecretText> AskFor(const ControlRecord& control, uint16_t token) {
    std::optional<SecretText> text = RunPopupEdit(OwnString(token), {}, GetQuestionMaximum(control.op), Masking::On);
    if (text && PasswordIgnoresCase(control)) UpperCaseChars(*text);
    return text;
}

void Refuse(uint16_t message) {
    RunTextMessageBox(str::kError, message, BoxType::Ok);
}

}  // namespace

bool UiPassword::Edit(const ActionRecord& action) {
    if (action.Code() != UiActionCode::Select) return false;
    ChangePassword();
    return true;
}

void UiPassword::ChangePassword() {
    const ControlRecord& control = Record();
    if (HasStoredPassword(control)) {
        const std::optional<SecretText> current = AskFor(control, str::kEnterCurrentPassword);
        if (!current) return;
        if (!IsCurrentPassword(control, AsText(*current))) return Refuse(str::kInvalidPassword);
    }

    std::optional<SecretText> created, confirmed;
    for (;;) {
        created = AskFor(control, str::kCreateNewPassword);
        if (!created) return;
        if (!created->empty() || IsDrivePasswordQuestion(control)) break;
        if (!HasStoredPassword(control)) return Refuse(str::kInvalidPassword);
        if (RunTextMessageBox(str::kWarning, str::kClearOldPasswordQuestion, BoxType::YesNo) == 0) {
            confirmed.emplace();
            break;
        }
    }
    const size_t length = created->size();
    if (length != 0 && (length < GetQuestionMinimum(control.op) || length > GetQuestionMaximum(control.op)))
        return Refuse(str::kInvalidInputRange);
    if (!confirmed) {
        confirmed = AskFor(control, str::kConfirmNewPassword);
        if (!confirmed) return;
    }
    if (AsText(*confirmed) != AsText(*created)) return Refuse(str::kInvalidPassword);

    newPassword_ = *created;
    // The driver that is told may rebuild the page, so nothing of this control is touched after it. Our controls keep
    // no mark of a change of their own to clear, so there is nothing to look the control up again for.
    if (!WriteStringCallback(control, AsText(*created))) Refuse(str::kInvalidPassword);
}

bool WriteStringCallback(const ControlRecord& control, std::u16string_view text) {
    return StorePasswordQuestion(control, text);
}

}  // namespace foyer
