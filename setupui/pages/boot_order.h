// The boot order as a drag-reorder list shows it, and the new order that waits to be applied.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "uefi/status.h"

namespace foyer {

// The device type of a boot option, numbered as the legacy device types are, on which the lists key the ItemIds and
// the pictures of their entries. An option of any other device counts as a hard disk.
enum class BootDeviceKind : uint16_t { Floppy = 1, HardDisk = 2, CdRom = 3, Usb = 5 };
BootDeviceKind BootOptionItemId(uint16_t number);

// The boot order of the variable cache: what a save would store.
std::vector<uint16_t> CachedBootOrder();

// The entries of a whole order that a list shows, each once: not the hidden or the unknown ones (the cached order
// shows a disabled option as unknown).
std::vector<uint16_t> ListedBootOptions(std::span<const uint16_t> order);

// The whole order with the listed options in their new sequence. All other entries keep their places.
std::vector<uint16_t> MergeBootOrder(std::span<const uint16_t> order, std::span<const uint16_t> listed);

// Applying, storing and discarding each end the wait; without a pending order they do nothing.
void SetPendingBootOrder(std::span<const uint16_t> listed);
void ApplyPendingBootOrder();        // to the cached order, for the next save
EFI_STATUS StorePendingBootOrder();  // to "BootOrder", at once
void DiscardPendingBootOrder();

}  // namespace foyer
