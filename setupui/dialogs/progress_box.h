// A box with a bar that shows how far a long operation has come.
#pragma once

#include "foyer/post_manager.h"

namespace foyer {

// The post manager's service while the graphical setup runs. Each call draws the box once and returns. An update
// needs a `key`, though none is ever reported.
EFI_STATUS EFIAPI ProgressBoxService(ProgressOperation operation, const char16_t* title, const char16_t* message,
                                     const char16_t* footer, size_t percent, void** box, PostKey* key);

}  // namespace foyer
