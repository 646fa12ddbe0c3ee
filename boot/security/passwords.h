// The user's and the administrator's password.
#pragma once

namespace foyer {

struct InstalledPasswords {
    bool user = false;
    bool administrator = false;
};

InstalledPasswords PasswordsInstalled();

}  // namespace foyer
