// From a boot option's device path to the drive behind it.
#pragma once

#include "base/device_path.h"

namespace foyer {

// The platform's own node for a drive that the legacy BIOS serves.
inline constexpr uint8_t kLegacyDriveSubType = 9;

struct [[gnu::packed]] LegacyDriveNode {
    EFI_DEVICE_PATH_PROTOCOL header;
    uint8_t bus, device, function;
    uint64_t driveNumber;
};
static_assert(sizeof(LegacyDriveNode) == 15);

// A short-form path starts at a partition, and is valid wherever its drive is plugged in.
bool IsShortHardDrivePath(const DevicePath& path);

// The full path; nothing when no drive has that partition.
std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& path);

DevicePath WithoutLastNode(const DevicePath& path);

// The disk that a partition lies on; for anything else, the handle itself.
EFI_HANDLE WholeDiskHandle(EFI_HANDLE handle);

// " (476940MB) " for the drive with media in it that the path leads to; else empty.
std::u16string DriveSizeText(const DevicePath& path);
// The same, for a path that goes through a drive's connection.
std::u16string DevicePathDriveSizeText(const DevicePath& path);

std::u16string WithoutTrailingBlanks(std::u16string text);

}  // namespace foyer
