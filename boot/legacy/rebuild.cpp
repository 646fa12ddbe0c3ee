#include "boot/legacy/rebuild.h"

#include <algorithm>

#include "boot/legacy/device_names.h"
#include "engine/options/legacy_order.h"
#include "foyer/boot_variables.h"

namespace foyer {
namespace {

// Whether the group holds the device that the option names after its legacy node.
bool BbsOptionMatchesGroup(const BootOptionRecord& option, const LegacyGroup& group, const BbsInfo& bbs) {
    if (!option.secondPath) return false;
    return std::ranges::any_of(
        group.entries, [&](uint16_t entry) { return bbs.PathOf(LegacyGroup::Index(entry)) == *option.secondPath; });
}

// Takes the option's group out of the list. Among groups of one type, the device that the option names decides.
std::optional<LegacyGroup> TakeGroup(const BootOptionRecord& option, std::vector<LegacyGroup>& groups,
                                     const BbsInfo& bbs) {
    const auto hasType = [&](const LegacyGroup& group) {
        return group.deviceType == option.BbsDeviceType() && !group.entries.empty();
    };
    auto found = std::ranges::find_if(
        groups, [&](const LegacyGroup& group) { return hasType(group) && BbsOptionMatchesGroup(option, group, bbs); });
    if (found == groups.end()) found = std::ranges::find_if(groups, hasType);
    if (found == groups.end()) return std::nullopt;
    return std::exchange(*found, {});
}

// A device stays disabled only while it is the one that the user disabled. Network devices never do.
void ReviewDisabledEntries(LegacyGroup& group, const BbsInfo& bbs) {
    for (uint16_t& entry : group.entries) {
        const uint16_t index = LegacyGroup::Index(entry);
        if (!LegacyGroup::IsDisabled(entry)) continue;
        if (group.deviceType == BBS_TYPE_EMBEDDED_NETWORK || !IsBbsDeviceDisabled(bbs.PathOf(index))) entry = index;
    }
    SinkEntries(group.entries, LegacyGroup::IsDisabled);
}

void PublishGroupCount(size_t count) {
    PublishCount(u"LegacyDev", kLegacyDevOrderGuid, count);
    PublishCount(u"LegacyGroup", kLegacyDevOrderGuid, 0);
}

}  // namespace

void RebuildLegacyDevOrder() {
    const Result<BbsInfo> bbs = GetBbsInfo();
    if (!bbs) return;
    const std::vector<uint16_t> oldOrder = BootOptions().StoredOrder();
    auto groups = ParseLegacyDevOrder(StoredLegacyDevOrder());
    if (!groups) return;
    if (groups->empty() || oldOrder.empty()) return PublishGroupCount(0);
    for (LegacyGroup& group : *groups) {
        std::erase_if(group.entries, [&](uint16_t entry) { return LegacyGroup::Index(entry) >= bbs->devices.size(); });
    }

    std::vector<uint16_t> order;
    std::vector<uint8_t> image;
    size_t groupCount = 0;
    for (const uint16_t number : oldOrder) {
        BootOptionRecord* option = FindBootOptionRecord(number);
        if (!option) continue;
        if (option->IsBbs()) {
            std::optional<LegacyGroup> group = TakeGroup(*option, *groups, *bbs);
            if (!group) continue;
            ReviewDisabledEntries(*group, *bbs);
            option->bbsGroupOffset = image.size();
            option->bbsDevices = NameLegacyDevices(*group, *bbs);
            group->AppendTo(image);
            ++groupCount;
        }
        order.push_back(number);
    }
    StoreLegacyDevOrder(image);
    BootOptions().StoreOrder(order);
    PublishGroupCount(groupCount);
}

}  // namespace foyer
