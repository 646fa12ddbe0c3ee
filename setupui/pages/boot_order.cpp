#include "setupui/pages/boot_order.h"

#include <algorithm>

#include "base/bytes.h"
#include "engine/options/records.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "setupui/run_state.h"
#include "uefi/device_path.h"

namespace foyer {
namespace {

struct PendingBootOrder {
    std::vector<uint16_t> listed;
};

std::vector<uint16_t>& Pending() {
    return RunState<PendingBootOrder>().listed;
}

void ReorderCachedOrder(std::span<const uint16_t> listed) {
    CurrentCache().Write(var::kBootOrder, 0, AsBytes(MergeBootOrder(CachedBootOrder(), listed)));
}

}  // namespace

BootDeviceKind BootOptionItemId(uint16_t number) {
    const BootOptionRecord* option = FindBootOptionRecord(number);
    if (!option) return BootDeviceKind::HardDisk;
    if (option->IsBbs()) {
        switch (option->BbsDeviceType()) {
        case BBS_TYPE_FLOPPY: return BootDeviceKind::Floppy;
        case BBS_TYPE_CDROM: return BootDeviceKind::CdRom;
        case BBS_TYPE_USB: return BootDeviceKind::Usb;
        default: return BootDeviceKind::HardDisk;
        }
    }
    const auto node = LoadAt<EFI_DEVICE_PATH_PROTOCOL>(option->devicePath.View());
    const bool disc = node && node->Type == MEDIA_DEVICE_PATH && node->SubType == MEDIA_CDROM_DP;
    return disc ? BootDeviceKind::CdRom : BootDeviceKind::HardDisk;
}

std::vector<uint16_t> CachedBootOrder() {
    const Bytes cached = CurrentCache().Get(var::kBootOrder);
    std::vector<uint16_t> order(cached.size() / sizeof(uint16_t));
    CopyBytes(AsMutableBytes(order), cached);
    return order;
}

std::vector<uint16_t> ListedBootOptions(std::span<const uint16_t> order) {
    std::vector<uint16_t> listed;
    for (const uint16_t number : order) {
        const BootOptionRecord* option = FindBootOptionRecord(number);
        if (option && !option->IsHidden() && std::ranges::count(listed, number) == 0) listed.push_back(number);
    }
    return listed;
}

std::vector<uint16_t> MergeBootOrder(std::span<const uint16_t> order, std::span<const uint16_t> listed) {
    std::vector<uint16_t> merged(order.begin(), order.end());

    // Options may have left the order since they were listed, and an order may name one twice.
    std::vector<size_t> places;
    std::vector<uint16_t> moved;
    for (const uint16_t number : listed) {
        const auto place = std::ranges::find(order, number);
        if (place == order.end() || std::ranges::count(moved, number) != 0) continue;
        places.push_back(place - order.begin());
        moved.push_back(number);
    }
    std::ranges::sort(places);
    for (size_t i = 0; i < places.size(); ++i) merged[places[i]] = moved[i];
    return merged;
}

void SetPendingBootOrder(std::span<const uint16_t> listed) {
    Pending().assign(listed.begin(), listed.end());
}

// The listed options trade places in the order as cached now; hidden and empty entries stay, and it is pending no more.
void ApplyPendingBootOrder() {
    if (!Pending().empty()) ReorderCachedOrder(Pending());
    DiscardPendingBootOrder();
}

EFI_STATUS StorePendingBootOrder() {
    if (Pending().empty()) return EFI_SUCCESS;
    RETURN_IF_ERROR(BootOptions().StoreOrder(MergeBootOrder(BootOptions().StoredOrder(), Pending())));
    ApplyPendingBootOrder();  // or the next save would put the old order back
    return EFI_SUCCESS;
}

void DiscardPendingBootOrder() {
    Pending().clear();
}

}  // namespace foyer
