// The user's and the administrator's password: what is stored, the prompts at power-on and at setup entry, and the
// access level that they leave behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/secret.h"
#include "engine/forms/records.h"
#include "engine/post_state.h"

namespace foyer {

struct InstalledPasswords {
    bool user = false;
    bool administrator = false;
};

InstalledPasswords PasswordsInstalled();

// Whether the question's stored value is not all zeros.
bool IsPasswordSet(const ControlRecord& control);
// Whether the typed text is the question's password: through its stored form for the engine's own questions.
bool CheckPassword(const ControlRecord& control, std::u16string_view typed);

// Power-on: asks for the user's password when the board's policy wants it. True when a prompt was passed.
bool CheckUserPassword();
bool CheckBootPassword();
// Setup entry, once in a boot. The holder of the user's password comes out with the user level.
void CheckSetupPassword();

void SetPasswordAccessLevel(PasswordAccessLevel level);

// Takes the keys and drops them, for ever: only a reset leaves this. Where the last try at a prompt failed, and where
// setup can be neither shown nor left.
[[noreturn]] void HaltUntilReset();

// The box of the power-on prompts, and where its input row is. `textRows` above and below it are left for texts.
struct PasswordBox {
    size_t width, column, row;
};
PasswordBox DrawPasswordBox(uint16_t titleToken, size_t width, size_t textRows = 0);
void ShowPasswordBoxMessage(const PasswordBox& box, uint16_t token, size_t row, bool waitForEnter);
// Up to `maxLength` printable characters, shown as stars. EFI_ABORTED on Esc, with nothing typed kept.
EFI_STATUS ReadPasswordKeys(SecretText& typed, size_t maxLength, size_t column, size_t row);

}  // namespace foyer
