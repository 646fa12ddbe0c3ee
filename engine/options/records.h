// The Boot#### and Driver#### options as they are kept in memory. The hand-shake discovers them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/device_path.h"

namespace foyer {

// A build setting: hidden options are left out of menus and sink to the end of rebuilt orders.
inline constexpr bool kHideHiddenOptions = false;

// One device of a legacy boot option.
struct BbsDeviceEntry {
    uint16_t index;  // into the legacy BIOS's BBS table
    std::u16string name;
};

struct BootOptionRecord {
    uint16_t number = 0;
    uint32_t attributes = 0;
    std::u16string description;  // for display: may have the drive's size and port appended
    DevicePath devicePath;
    std::optional<DevicePath> secondPath;  // in a legacy option, one of its devices
    std::vector<uint8_t> optionalData;
    size_t bbsGroupOffset = 0;  // of the option's group in "LegacyDevOrder"
    std::vector<BbsDeviceEntry> bbsDevices;

    bool IsActive() const;
    bool IsHidden() const;
    // A legacy option, which stands for a group of devices.
    bool IsBbs() const;
    uint16_t BbsDeviceType() const;
    // Its lines in a boot menu.
    size_t EntryCount() const { return IsBbs() ? bbsDevices.size() : 1; }
};

bool IsBbsPath(const DevicePath& path);

// Nothing for a damaged option.
std::optional<BootOptionRecord> ParseLoadOption(uint16_t number, std::span<const uint8_t> bytes);

// The entries of an order variable.
std::vector<uint16_t> OrderEntries(Bytes order);

// Moves the entries that `sinks` picks to the end. The others keep their order.
template <typename Predicate>
void SinkEntries(std::span<uint16_t> order, Predicate sinks) {
    auto next = order.begin();
    for (uint16_t& entry : order) {
        if (!sinks(entry)) std::swap(*next++, entry);
    }
}

struct OptionList {
    std::u16string_view prefix;  // "Boot" or "Driver"
    std::vector<BootOptionRecord> records;
    // A number that no option has. In the cached orders it stands for "Disabled".
    uint16_t disabledMarker = 0xFFFF;

    BootOptionRecord* Find(uint16_t number);
    // "Boot002A".
    std::u16string VariableName(uint16_t number) const;
    // "BootOrder" or "DriverOrder" as stored; empty when it is absent.
    std::vector<uint16_t> StoredOrder() const;
    EFI_STATUS StoreOrder(std::span<const uint16_t> order) const;
    // Moves hidden options behind the visible ones.
    void SinkHiddenOptions(std::span<uint16_t> order);
};

OptionList& BootOptions();
OptionList& DriverOptions();

inline BootOptionRecord* FindBootOptionRecord(uint16_t number) {
    return BootOptions().Find(number);
}
inline BootOptionRecord* FindDriverOptionRecord(uint16_t number) {
    return DriverOptions().Find(number);
}
inline uint16_t BootDisabledMarker() {
    return BootOptions().disabledMarker;
}
inline uint16_t DriverDisabledMarker() {
    return DriverOptions().disabledMarker;
}

size_t CountBootEntries();

// Writes one of the volatile counts by which the forms size their lists.
EFI_STATUS PublishCount(const char16_t* name, const EFI_GUID& vendor, size_t count);

}  // namespace foyer
