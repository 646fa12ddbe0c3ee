// The optional protocols that the power-on screen and the boot flow consult. Each is there only when its word is.
//
//   post-error=<setup|continue>    the self-test has an error to show, and the user's answer to it
//   one-shot-boot                  a provider that logs its call and returns
//   firmware-version=<a.bb.cccc.dddd>
//   display=<width>x<height>       the display's preferred size, in its EDID
//   partner-logo                   a second logo, in the top-right corner
//   overlay-picture                the same picture, for the boot flow that shows one
//   password-at-setup-only         a password policy that skips the power-on password prompt
#pragma once

#include "uefi/types.h"

namespace foyer::board {

EFI_STATUS InstallPostProtocols();

}  // namespace foyer::board
