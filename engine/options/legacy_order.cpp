#include "engine/options/legacy_order.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/variable.h"
#include "engine/options/legacy_bios.h"
#include "engine/platform.h"
#include "engine/variables/cache.h"
#include "engine/variables/orders.h"
#include "foyer/boot_variables.h"
#include "foyer/setup_events.h"

namespace foyer {
namespace {

constexpr char16_t kLegacyDevOrderName[] = u"LegacyDevOrder";
constexpr char16_t kDisabledDevicesName[] = u"DisabledDevs";

// By number, which outlives a change of the records.
std::optional<uint16_t> currentGroupOption;

std::optional<LegacyGroup> GroupOf(const BootOptionRecord& option, Bytes image) {
    return option.bbsDevices.empty() ? std::nullopt : ParseLegacyGroup(image, option.bbsGroupOffset);
}

// Which of the current group's entries a priority question addresses.
std::optional<size_t> EntryPosition(const LegacyGroup& group, size_t offset) {
    const size_t position = (offset - CurrentBbsGroup()->bbsGroupOffset - LegacyGroup::kHeaderSize) / sizeof(uint16_t);
    return position < group.entries.size() ? std::optional(position) : std::nullopt;
}

void AnnounceIfChanged(Bytes image) {
    if (!SameBytes(image, StoredLegacyDevOrder())) SignalProtocolNotify(kBootOrderChangedGuid);
}

// Gives each disabled marker the index of a device that the group no longer names, and notes that device's path.
void NameDisabledDevices(LegacyGroup& group, const BootOptionRecord& option, const BbsInfo& bbs, ByteWriter& paths) {
    for (const BbsDeviceEntry& device : option.bbsDevices) {
        if (group.Holds(device.index)) continue;
        const auto marker = std::ranges::find(group.entries, BootDisabledMarker());
        if (marker != group.entries.end()) *marker = LegacyGroup::kDisabled | device.index;
        if (const DevicePath path = bbs.PathOf(device.index); !path.IsEmpty()) paths.Bytes(path.View());
    }
}

bool IsUsbDevicePath(const DevicePath& path) {
    return std::ranges::any_of(std::array{MSG_USB_DP, MSG_USB_CLASS_DP, MSG_USB_WWID_DP},
                               [&](uint8_t subType) { return path.Find(MESSAGING_DEVICE_PATH, subType).has_value(); });
}

bool StartsWithUsbDevice(const LegacyGroup& group, const BbsInfo& bbs) {
    return !group.entries.empty() && IsUsbDevicePath(bbs.PathOf(LegacyGroup::Index(group.entries.front())));
}

}  // namespace

bool LegacyGroup::Holds(uint16_t entry) const {
    return std::ranges::count(entries, entry) != 0;
}

void LegacyGroup::AppendTo(std::vector<uint8_t>& image) const {
    const auto length = static_cast<uint16_t>(Size() - sizeof deviceType);
    image = ByteWriter().Bytes(image).U32(deviceType).U16(length).Bytes(AsBytes(entries)).Take();
}

std::optional<LegacyGroup> ParseLegacyGroup(Bytes image, size_t offset) {
    ByteReader in(image);
    in.Skip(offset);
    const uint32_t deviceType = in.U32();
    const uint16_t length = in.U16();  // counts itself
    if (length == 0 || length % sizeof(uint16_t) != 0) return std::nullopt;
    const Bytes entries = in.Bytes(length - sizeof length);
    if (!in.Ok()) return std::nullopt;
    return LegacyGroup{deviceType, OrderEntries(entries)};
}

std::optional<std::vector<LegacyGroup>> ParseLegacyDevOrder(Bytes image) {
    std::vector<LegacyGroup> groups;
    for (size_t offset = 0; offset < image.size(); offset += groups.back().Size()) {
        std::optional<LegacyGroup> group = ParseLegacyGroup(image, offset);
        if (!group) return std::nullopt;
        groups.push_back(std::move(*group));
    }
    return groups;
}

Buffer StoredLegacyDevOrder() {
    return ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid).ValueOr({});
}

EFI_STATUS StoreLegacyDevOrder(Bytes image) {
    uint32_t attributes = 0;
    if (!ReadVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes)) attributes = kStoredRuntime;
    if (image.empty()) return DeleteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid);
    return WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, image);
}

bool IsBbsDeviceDisabled(const DevicePath& device) {
    // Without a path a device cannot be listed, so its entry in the order has the last word.
    if (device.IsEmpty()) return true;
    const Buffer list = ReadVariable(kDisabledDevicesName, kBootManagerGuid).ValueOr({});
    for (Bytes rest = list; const std::optional<DevicePath> path = DevicePath::Parse(rest);) {
        if (*path == device) return true;
        rest = rest.subspan(path->View().size());
    }
    return false;
}

std::optional<LegacyGroup> StoredLegacyGroup(const BootOptionRecord& option) {
    return GroupOf(option, StoredLegacyDevOrder());
}

std::optional<LegacyGroup> CachedLegacyGroup(const BootOptionRecord& option) {
    return GroupOf(option, GetVariableCachedOrNvram(var::kLegacyDevOrder));
}

BootOptionRecord* CurrentBbsGroup() {
    return currentGroupOption ? FindBootOptionRecord(*currentGroupOption) : nullptr;
}

void SetCurrentBbsGroup(size_t n) {
    for (const BootOptionRecord& option : BootOptions().records) {
        if (!option.IsBbs() || (kHideHiddenOptions && option.IsHidden())) continue;
        if (n-- == 0) currentGroupOption = option.number;
    }
}

uint16_t AdjacentBbsGroupEntry(size_t offset, bool up) {
    const auto group = CurrentBbsGroup() ? CachedLegacyGroup(*CurrentBbsGroup()) : std::nullopt;
    const auto position = group ? EntryPosition(*group, offset) : std::nullopt;
    if (!position) return BootDisabledMarker();
    const std::vector<uint16_t>& entries = group->entries;
    const size_t next = up ? std::max<size_t>(*position, 1) - 1 : std::min(*position + 1, entries.size() - 1);
    const bool stays = entries[*position] == BootDisabledMarker() || entries[next] == BootDisabledMarker();
    return entries[stays ? *position : next];
}

void ApplyBbsPrioritySelection(uint16_t value, size_t offset, MutableBytes setupCopy) {
    auto group = CurrentBbsGroup() ? GroupOf(*CurrentBbsGroup(), setupCopy) : std::nullopt;
    const auto position = group ? EntryPosition(*group, offset) : std::nullopt;
    if (!position) return;
    EditOrderEntry(group->entries, *position, value, BootDisabledMarker());
    CopyBytes(setupCopy.subspan(CurrentBbsGroup()->bbsGroupOffset + LegacyGroup::kHeaderSize), AsBytes(group->entries));
}

EFI_STATUS SaveLegacyDevOrder(MutableBytes setupCopy) {
    // Without a legacy BIOS there is nothing to reorder. The stored order waits, as it is, for the BIOS to come back,
    // and the other settings are saved all the same.
    if (!LocateLegacyBios()) return EFI_SUCCESS;
    const Result<BbsInfo> bbs = GetBbsInfo();
    RETURN_IF_ERROR(bbs.Status());
    std::vector<uint8_t> stored, reordered;
    ByteWriter disabledPaths;
    for (const uint16_t number : BootOptions().StoredOrder()) {
        BootOptionRecord* option = FindBootOptionRecord(number);
        std::optional<LegacyGroup> group = option ? GroupOf(*option, setupCopy) : std::nullopt;
        if (!group) continue;
        option->bbsGroupOffset = reordered.size();
        group->AppendTo(reordered);
        NameDisabledDevices(*group, *option, *bbs, disabledPaths);
        group->AppendTo(stored);
    }
    if (stored.empty()) return EFI_SUCCESS;
    CopyBytes(setupCopy, reordered);
    AnnounceIfChanged(stored);
    RETURN_IF_ERROR(StoreLegacyDevOrder(stored));
    if (disabledPaths.Size() == 0) return DeleteVariable(kDisabledDevicesName, kBootManagerGuid);
    return WriteVariable(kDisabledDevicesName, kBootManagerGuid, kStoredBootOnly, disabledPaths.View());
}

std::optional<std::vector<uint8_t>> ReorderLegacyDevOrderImage(Bytes source) {
    const auto groups = ParseLegacyDevOrder(source);
    if (!groups) return std::nullopt;
    std::vector<uint8_t> image;
    std::vector<std::pair<BootOptionRecord*, size_t>> offsets;
    for (const uint16_t number : BootOptions().StoredOrder()) {
        BootOptionRecord* option = FindBootOptionRecord(number);
        if (!option || option->bbsDevices.empty()) continue;
        const auto group = std::ranges::find_if(*groups, [option](const LegacyGroup& candidate) {
            return candidate.deviceType == option->BbsDeviceType() && candidate.Holds(option->bbsDevices.front().index);
        });
        // An option left without a group would edit, and then save, some other option's.
        if (group == groups->end()) return std::nullopt;
        offsets.emplace_back(option, image.size());
        group->AppendTo(image);
    }
    for (const auto& [option, offset] : offsets) option->bbsGroupOffset = offset;
    AnnounceIfChanged(image);
    return image;
}

std::optional<std::vector<uint8_t>> AlignLegacyDevOrderGroups(Bytes defaultImage) {
    const Result<BbsInfo> bbs = GetBbsInfo();
    const Buffer storedImage = StoredLegacyDevOrder();
    const auto stored = ParseLegacyDevOrder(storedImage);
    const auto defaults = ParseLegacyDevOrder(defaultImage);
    if (!bbs || !stored || !defaults || storedImage.size() != defaultImage.size()) return std::nullopt;

    std::vector<uint8_t> image;
    for (const LegacyGroup& group : *stored) {
        // USB hard disks form a group of their own.
        const auto counterpart = std::ranges::find_if(*defaults, [&](const LegacyGroup& candidate) {
            return candidate.deviceType == group.deviceType &&
                   (group.deviceType != BBS_TYPE_HARDDRIVE ||
                    StartsWithUsbDevice(candidate, *bbs) == StartsWithUsbDevice(group, *bbs));
        });
        if (counterpart == defaults->end()) return std::nullopt;
        counterpart->AppendTo(image);
    }
    return image.size() == defaultImage.size() ? std::optional(image) : std::nullopt;
}

}  // namespace foyer
