// The board's side of the user profile page: it turns the settings into a profile file and applies one.
#pragma once

#include "board/profile/profile_file.h"
#include "foyer/setup_service.h"

namespace foyer::board {

// This machine, as a profile names the machine that it was made on.
ProfileIdentity ThisMachine();

// The serializer that the page calls. A saved profile's bytes stay the serializer's until its next call.
int64_t EFIAPI SerializeProfile(size_t operation, uint64_t* size, void** data);

// The Tool tab's entry: the page, over the setup that is running.
EFI_STATUS OpenUserProfile();

}  // namespace foyer::board
