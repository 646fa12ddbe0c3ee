// What the graphical setup needs from the folders above it.
#pragma once

namespace foyer {

void OpenFlashUpdatePage();

}  // namespace foyer
