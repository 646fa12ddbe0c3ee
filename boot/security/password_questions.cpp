/*
 * Routes a password question either to the current drive's own security commands or to the
 * variable cache, depending on the variable the question belongs to. Checks and changes both split
 * this way. A drive password never goes through StoreInCache: the drive itself accepts or refuses
 * it.
 */
#include "boot/security/password_questions.h"

#include "base/secret.h"
#include "boot/security/drive_security.h"
#include "boot/security/passwords.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/tables.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "engine/variables/save.h"

namespace foyer {

bool IsDrivePasswordQuestion(const ControlRecord& question) {
    return question.variable == var::kDriveSecurity;
}

bool PasswordIgnoresCase(const ControlRecord& question) {
    return question.variable == var::kEngineSettings || question.variable == var::kDriveSecurity;
}

// For a drive question the empty text is not tried, since without `unlock` only the drive's cached
// status is consulted.
bool HasStoredPassword(const ControlRecord& question) {
    if (IsDrivePasswordQuestion(question)) return !EFI_ERROR(VerifyDrivePassword(question, {}, false));
    return IsPasswordSet(question);
}

// On a drive this is a real unlock: a match is also kept in the drive's record, and clearing the
// password later depends on that copy.
bool IsCurrentPassword(const ControlRecord& question, std::u16string_view text) {
    if (IsDrivePasswordQuestion(question)) return !EFI_ERROR(VerifyDrivePassword(question, text, true));
    return CheckPassword(question, text);
}

namespace {

bool StoreInCache(const ControlRecord& question, std::u16string_view text) {
    const size_t width = GetQuestionStorageWidth(question.op);
    // Starts zeroed, so an empty text stores all zeros, meaning no password, and a short one
    // leaves no old characters behind: in 40 bytes, three characters fill 6 and 34 stay zero.
    SecretBytes stored(width, 0);
    if (!text.empty() && IsEnginePasswordQuestion(question)) {
        stored = EncodedPasswordCopy(text, width);
        // No stored form could be made; the cache keeps its old value.
        if (stored.empty()) return false;
    } else {
        CopyBytes(stored, AsBytes(text));
    }
    return !EFI_ERROR(WriteVariableCache(question.variable, GetQuestionStorageOffset(question), stored));
}

}  // namespace

bool StorePasswordQuestion(const ControlRecord& question, std::u16string_view text) {
    if (GetVariableRecord(question.variable) == nullptr) return false;
    // Keeps the old value too, and the typed text that the question's driver is offered in place of the stored form.
    SaveQuestionOldString(question, text);
    const bool stored = IsDrivePasswordQuestion(question) ? !EFI_ERROR(ApplyDrivePasswordControl(question, text))
                                                          : StoreInCache(question, text);
    // Whichever password changed, the drive page shows the drive as it is now.
    RefreshCurrentDriveSecurity();
    // A refused change must neither ask for a reset nor reach the question's driver.
    if (!stored) return false;
    if (question.resetRequired) ResetPending() = true;
    if (question.interactive) NotifyQuestionCallback(question, QuestionAction::Change);
    return true;
}

}  // namespace foyer
