// Starting a boot option. These return only when nothing could be started, or when what was started returns.
#pragma once

#include <span>
#include <string_view>

#include "boot/options/boot_entries.h"
#include "uefi/types.h"

namespace foyer {

inline constexpr std::u16string_view kRemovableMediaFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// `remainingOrder`, the boot order from this option on, gives a legacy BIOS its priorities.
EFI_STATUS BootOptionByNumber(uint16_t number, std::span<const uint16_t> remainingOrder = {});

// The entry that the user picked.
EFI_STATUS BootEntryByIndex(size_t index, EntryOrder order = EntryOrder::Records);

// These try every firmware volume or file system until one starts. EFI_UNSUPPORTED when there was none to try.
EFI_STATUS BootFirmwareVolumeFile(const EFI_GUID& file);
EFI_STATUS BootFilePathOnAnyMedia(std::u16string_view filePath);

}  // namespace foyer
