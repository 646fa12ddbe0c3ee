#include "textsetup/controls/password.h"

#include "boot/security/drive_security.h"
#include "boot/security/password_hash.h"
#include "boot/security/passwords.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "engine/textui/message_box.h"
#include "engine/textui/popup_edit.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "engine/variables/save.h"
#include "generated/strings.h"

namespace foyer {
namespace {

bool IsDriveQuestion(const ControlRecord& control) {
    return control.variable == var::kDriveSecurity;
}

bool IgnoresCase(const ControlRecord& control) {
    return control.variable == var::kEngineSettings || control.variable == var::kDriveSecurity;
}

// Nothing when the user pressed Esc.
std::optional<SecretText> AskFor(const ControlRecord& control, uint16_t token) {
    std::optional<SecretText> text = RunPopupEdit(OwnString(token), {}, GetQuestionMaximum(control.op), Masking::On);
    if (text && IgnoresCase(control)) UpperCaseChars(*text);
    return text;
}

void Refuse(uint16_t message) {
    RunTextMessageBox(str::kError, message, BoxType::Ok);
}

bool HasPassword(const ControlRecord& control) {
    return IsDriveQuestion(control) ? !EFI_ERROR(VerifyDrivePassword(control, {}, false)) : IsPasswordSet(control);
}

bool IsCurrentPassword(const ControlRecord& control, std::u16string_view text) {
    return IsDriveQuestion(control) ? !EFI_ERROR(VerifyDrivePassword(control, text, true))
                                    : CheckPassword(control, text);
}

}  // namespace

bool UiPassword::Edit(const ActionRecord& action) {
    if (action.Code() != UiActionCode::Select) return false;
    ChangePassword();
    return true;
}

void UiPassword::ChangePassword() {
    const ControlRecord& control = Record();
    if (HasPassword(control)) {
        const std::optional<SecretText> current = AskFor(control, str::kEnterCurrentPassword);
        if (!current) return;
        if (!IsCurrentPassword(control, AsText(*current))) return Refuse(str::kInvalidPassword);
    }

    std::optional<SecretText> created, confirmed;
    for (;;) {
        created = AskFor(control, str::kCreateNewPassword);
        if (!created) return;
        if (!created->empty() || IsDriveQuestion(control)) break;
        if (!HasPassword(control)) return Refuse(str::kInvalidPassword);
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

    SaveQuestionOldString(control, AsText(*created));
    SaveQuestionOldValue(control);
    if (!WriteStringCallback(control, AsText(*created))) return Refuse(str::kInvalidPassword);
    if (control.interactive) NotifyQuestionCallback(control, QuestionAction::Change);
}

bool WriteStringCallback(const ControlRecord& control, std::u16string_view text) {
    if (GetVariableRecord(control.variable) == nullptr) return false;
    if (IsDriveQuestion(control)) {
        const EFI_STATUS status = ApplyDrivePasswordControl(control, text);
        RefreshCurrentDriveSecurity();
        return !EFI_ERROR(status);
    }
    const size_t width = GetQuestionStorageWidth(control.op);
    SecretBytes stored(width, 0);
    if (!text.empty() && IsEnginePasswordQuestion(control)) {
        stored = EncodedPasswordCopy(text, width);
    } else {
        CopyBytes(stored, AsBytes(text));
    }
    WriteVariableCache(control.variable, GetQuestionStorageOffset(control), stored);
    if (control.resetRequired) ResetPending() = true;
    return true;
}

}  // namespace foyer
