#include "boot/post/boot_graphics_table.h"

#include <algorithm>
#include <numeric>

#include "base/protocol.h"

namespace foyer {
namespace {

using Table = EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE;

constexpr uint8_t kDisplayed = 1;
constexpr uint8_t kBitmap = 0;

// Room for a platform driver to put a larger picture in the logo's place.
constexpr size_t kLeastImageRoom = 0x400000;

constexpr EFI_ACPI_DESCRIPTION_HEADER kHeader = {
    .Signature = {'B', 'G', 'R', 'T'},
    .Length = sizeof(Table),
    .Revision = 1,
    .Checksum = 0,
    .OemId = {'T', 'U', 'N', 'D', 'R', 'A'},
    .OemTableId = "N R X ",
    .OemRevision = 0x01072009,
    .CreatorId = 'N' | 'R' << 8 | 'X' << 16 | ' ' << 24,
    .CreatorRevision = 0x00010013,
};

struct BootGraphics {
    Table table;
    Buffer image;
    BootGraphicsHandle installed;
};

BootGraphics graphics;

bool Install() {
    auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
    const Bytes bytes = AsBytes(graphics.table);
    graphics.table.Header.Checksum -= std::accumulate(bytes.begin(), bytes.end(), uint8_t{0});
    if (!acpi || EFI_ERROR(acpi->InstallAcpiTable(acpi, bytes.data(), bytes.size(), &graphics.installed.key))) {
        return false;
    }
    graphics.installed.table = &graphics.table;
    return true;
}

bool Uninstall() {
    auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
    if (!graphics.installed.table || !acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, graphics.installed.key))) {
        return false;
    }
    graphics.installed = {};
    return true;
}

}  // namespace

void InstallBootGraphicsTable(Buffer bmp, size_t x, size_t y) {
    RemoveBootGraphicsTable();
    if (graphics.installed.table || EFI_ERROR(bmp.Resize(std::max(bmp.size(), kLeastImageRoom)))) return;
    graphics.table = {.Header = kHeader,
                      .Version = 1,
                      .Status = kDisplayed,
                      .ImageType = kBitmap,
                      .ImageAddress = reinterpret_cast<uintptr_t>(bmp.data()),
                      .ImageOffsetX = static_cast<uint32_t>(x),
                      .ImageOffsetY = static_cast<uint32_t>(y)};
    if (Install()) graphics.image = std::move(bmp);
}

// The platform keeps a copy of the table, so a change means installing it anew.
void MarkLogoNotDisplayed() {
    if (!(graphics.table.Status & kDisplayed) || !Uninstall()) return;
    graphics.table.Status &= ~kDisplayed;
    Install();
}

void RemoveBootGraphicsTable() {
    if (Uninstall()) graphics = {};
}

BootGraphicsHandle& InstalledBootGraphics() {
    return graphics.installed;
}

}  // namespace foyer
