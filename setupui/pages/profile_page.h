// The page on which whole sets of settings are kept on a USB drive.
#pragma once

#include "foyer/setup_service.h"

namespace foyer {

// Runs the page until the user leaves it, and then shows the page before it again. False without a USB volume.
bool RunUserProfilePage(ProfileSerializer serializer);

}  // namespace foyer
