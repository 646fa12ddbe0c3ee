#include "boot/legacy/priorities.h"

#include "engine/options/legacy_bios.h"
#include "engine/options/legacy_order.h"

namespace foyer {
namespace {

// Which enabled entries of a group get the next number. An entry that the table says to ignore holds no device.
enum class Numbered {
    UnprioritizedAndLowest,
    UnprioritizedOnly,  // the devices that the platform put last stay there
};

class Numbering {
public:
    Numbering(std::span<BBS_TABLE> devices, Numbered numbered) : devices_(devices), numbered_(numbered) {
        for (BBS_TABLE& device : devices_) {
            if (device.BootPriority < BBS_DO_NOT_BOOT_FROM) device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
        }
    }

    void Next(uint16_t index) { Set(index, next_++); }

    // After a chosen device, the devices of every legacy option of the stored boot order.
    void NumberBbsPriorities() { AddOptions(BootOptions().StoredOrder()); }

    void AddOptions(std::span<const uint16_t> order) {
        for (const uint16_t number : order) {
            if (const BootOptionRecord* option = FindBootOptionRecord(number)) AssignBbsGroupPriorities(*option);
        }
    }

private:
    void AssignBbsGroupPriorities(const BootOptionRecord& option) {
        const std::optional<LegacyGroup> group = StoredLegacyGroup(option);
        if (!group) return;
        for (const BbsDeviceEntry& device : option.bbsDevices) {
            // A disabled device is listed with its mark, and so is not held: it does not boot, even when it was chosen.
            if (!group->Holds(device.index)) Set(device.index, BBS_DO_NOT_BOOT_FROM);
        }
        for (const uint16_t entry : group->entries) {
            if (LegacyGroup::IsDisabled(entry)) continue;
            const uint16_t priority = PriorityOf(entry);
            const bool lowest = priority == BBS_LOWEST_PRIORITY && numbered_ == Numbered::UnprioritizedAndLowest;
            if (priority == BBS_UNPRIORITIZED_ENTRY || lowest) Next(entry);
        }
    }

    uint16_t PriorityOf(uint16_t index) const {
        return index < devices_.size() ? devices_[index].BootPriority : BBS_IGNORE_ENTRY;
    }
    void Set(uint16_t index, uint16_t priority) {
        if (index < devices_.size()) devices_[index].BootPriority = priority;
    }

    std::span<BBS_TABLE> devices_;
    Numbered numbered_;
    uint16_t next_ = 0;
};

}  // namespace

EFI_STATUS PrepareBbsPriorities(std::span<const uint16_t> order) {
    const Result<BbsInfo> bbs = GetBbsInfo();
    if (bbs) Numbering(bbs->devices, Numbered::UnprioritizedAndLowest).AddOptions(order);
    return bbs.Status();
}

EFI_STATUS BootBbsDeviceFirst(const BbsDeviceEntry& device) {
    const Result<BbsInfo> bbs = GetBbsInfo();
    RETURN_IF_ERROR(bbs.Status());
    Numbering numbering(bbs->devices, Numbered::UnprioritizedOnly);
    numbering.Next(device.index);
    numbering.NumberBbsPriorities();
    return EFI_SUCCESS;
}

}  // namespace foyer
