// The virtual motherboard: what a vendor's platform drivers would give the setup driver, on top of OVMF or of the
// tests' in-memory firmware.
#pragma once

#include <string_view>

#include "uefi/types.h"

namespace foyer::board {

// Installs the board's components; the driver is started after this. board/options.h describes the command line.
void InstallComponents(std::string_view commandLine);

// The board's own image. Where board and driver share a process, ImageHandle() is the driver's.
EFI_HANDLE BoardImage();

}  // namespace foyer::board
