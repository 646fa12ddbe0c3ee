// "LegacyDevOrder", the order of the devices within each legacy boot option, and how setup edits it.
//
// Stored, a disabled device is 0xFF00 + its index. In the setup copy (the variable cache's) it is the boot
// options' disabled marker, and stands behind the enabled ones.
#pragma once

#include "base/buffer.h"
#include "engine/options/records.h"

namespace foyer {

struct LegacyGroup {
    static constexpr size_t kHeaderSize = 6;  // the entries follow the type and the length
    static constexpr uint16_t kDisabled = 0xFF00;

    uint32_t deviceType = 0;
    std::vector<uint16_t> entries;

    size_t Size() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }
    bool Holds(uint16_t entry) const;
    void AppendTo(std::vector<uint8_t>& image) const;

    static bool IsDisabled(uint16_t entry) { return (entry & kDisabled) != 0; }
    static uint16_t Index(uint16_t entry) { return entry & ~kDisabled; }
};

// Both give nothing for a damaged image.
std::optional<LegacyGroup> ParseLegacyGroup(std::span<const uint8_t> image, size_t offset);
std::optional<std::vector<LegacyGroup>> ParseLegacyDevOrder(std::span<const uint8_t> image);

// Empty when it is absent.
Buffer StoredLegacyDevOrder();
EFI_STATUS StoreLegacyDevOrder(Bytes image);

// Whether "DisabledDevs" lists the device.
bool IsBbsDeviceDisabled(const DevicePath& device);

// An option's group in "LegacyDevOrder" as stored, and in its setup copy.
std::optional<LegacyGroup> StoredLegacyGroup(const BootOptionRecord& option);
std::optional<LegacyGroup> CachedLegacyGroup(const BootOptionRecord& option);

// The legacy option whose devices the priorities page shows, or null.
BootOptionRecord* CurrentBbsGroup();
// Chooses the n-th legacy option.
void SetCurrentBbsGroup(size_t n);

// In these two, `offset` is a priority question's storage offset, which addresses its entry in the setup copy.
//
// The entry that the question takes when the user steps it up or down.
uint16_t AdjacentBbsGroupEntry(size_t offset, bool up);
// Gives the question the value (a device, or the disabled marker) and moves the group's other entries to suit.
void ApplyBbsPrioritySelection(uint16_t value, size_t offset, std::span<uint8_t> setupCopy);

// Writes "LegacyDevOrder" and "DisabledDevs". The groups of `setupCopy` are put into the stored boot order. Without a
// legacy BIOS both are left as they are, and that is no failure.
EFI_STATUS SaveLegacyDevOrder(std::span<uint8_t> setupCopy);

// The groups of a default image in the stored boot order, for the setup copy. Nothing: leave the copy as it is.
std::optional<std::vector<uint8_t>> ReorderLegacyDevOrderImage(std::span<const uint8_t> source);

// The groups of a default image in the order of the stored groups. Nothing when the two don't correspond.
std::optional<std::vector<uint8_t>> AlignLegacyDevOrderGroups(std::span<const uint8_t> defaultImage);

}  // namespace foyer
