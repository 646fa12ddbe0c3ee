// The road that every update takes, from a file, from memory or from the internet: check the image, start the
// update driver that it carries, let that driver validate and write it, then reset.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/result.h"
#include "foyer/firmware_update.h"

namespace foyer {

// The part of an image file in which the update driver is looked for: the flash contents when the header holds
// together, and otherwise the whole file.
Bytes UpdateSearchArea(Bytes image);

// Finds the update driver in the image and checks its signature; only then takes the running firmware's update
// protocol away and starts the driver. EFI_SECURITY_VIOLATION for a driver that is unsigned, altered or signed by
// another key.
EFI_STATUS LoadUpdateDriverFromImage(Bytes image);
// Ends an update that did not flash: the image's driver gives way to the running firmware's again.
void RestoreRunningUpdateProtocol();

FirmwareUpdateProtocol* LocateUpdateProtocol();
EFI_STATUS ValidateUpdateImage(Bytes image, FirmwareUpdateProtocol& update);

struct ImageInfo {
    std::string model, versionMajor, versionMinor, date;
};
ImageInfo ReadImageInfo(const FirmwareUpdateProtocol& update);

// Told how much is done, of how much, while the driver writes. It may only repaint.
using FlashProgress = std::function<void(uint32_t done, uint32_t total)>;
// The keyboard is locked while the flash is written, and unlocked again when writing fails. On failure `message`
// holds what the driver said.
EFI_STATUS FlashUpdateImage(Bytes image, const FlashProgress& progress, std::u16string& message);

// After a successful flash: the success box, and a cold reset when it is confirmed or 5 s have passed.
[[noreturn]] void RunResetSequence(const std::function<void()>& showSuccess);

// The image that the platform handed over in a capsule, in boot mode "flash update".
std::optional<Bytes> FindUpdateCapsuleInMemory();

// The password that locks the console input while the flash is written; a build setting, never shown.
std::u16string_view InputUnlockString();

}  // namespace foyer
