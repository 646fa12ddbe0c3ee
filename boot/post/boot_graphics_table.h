// The ACPI table that lets the operating system keep our logo on the screen while it starts.
#pragma once

#include "base/buffer.h"
#include "uefi/acpi.h"

namespace foyer {

void InstallBootGraphicsTable(Buffer bmp, size_t x, size_t y);

// To be called by whoever draws over the logo.
void MarkLogoNotDisplayed();

void RemoveBootGraphicsTable();

// Null and 0 while no table is installed.
struct BootGraphicsHandle {
    EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE* table;
    size_t key;
};
BootGraphicsHandle& InstalledBootGraphics();

}  // namespace foyer
