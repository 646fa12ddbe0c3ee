// A password question: Enter sets, changes or clears it through a row of masked prompts. Its value is never shown.
#pragma once

#include "base/secret.h"
#include "textsetup/controls/record_control.h"

namespace foyer {

class UiPassword : public QuestionControl {
public:
    using QuestionControl::QuestionControl;

private:
    bool Edit(const ActionRecord& action) override;
    void ChangePassword();

    SecretText newPassword_;  // of the last change that was taken
};

// Stores a new password: a drive's goes to the drive, the engine's own in its stored form, any other as typed.
// False when the drive refused it.
bool WriteStringCallback(const ControlRecord& control, std::u16string_view text);

}  // namespace foyer
