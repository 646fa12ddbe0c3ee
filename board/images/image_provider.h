// The board's image provider: serves the pictures of a package, which is a firmware file named by the package's GUID.
#pragma once

namespace foyer::board {

void InstallImageProvider();

}  // namespace foyer::board
