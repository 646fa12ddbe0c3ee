#include "engine/variables/orders.h"

#include <algorithm>

#include "base/variable.h"
#include "engine/options/legacy_order.h"
#include "engine/platform.h"
#include "engine/variables/cache.h"
#include "foyer/setup_events.h"
#include "uefi/boot_manager.h"

namespace foyer {
namespace {

using Order = std::vector<uint16_t>;

OptionList& OptionsOf(VariableNumber number) {
    return number == var::kDriverOrder ? DriverOptions() : BootOptions();
}

// A hidden option is not the user's to enable or disable.
bool IsDisabled(const BootOptionRecord& option) {
    return !option.IsActive() && !option.IsHidden();
}

void MarkDisabledOptions(OptionList& options, MutableBytes value) {
    Order order = OrderEntries(value);
    for (uint16_t& entry : order) {
        const BootOptionRecord* option = options.Find(entry);
        if (option && IsDisabled(*option)) entry = options.disabledMarker;
    }
    CopyBytes(value, AsBytes(order));
}

void MarkDisabledDevices(MutableBytes image) {
    size_t offset = 0;
    while (auto group = ParseLegacyGroup(image, offset)) {
        std::ranges::replace_if(group->entries, LegacyGroup::IsDisabled, BootDisabledMarker());
        CopyBytes(image.subspan(offset + LegacyGroup::kHeaderSize), AsBytes(group->entries));
        offset += group->Size();
    }
}

// Where hidden options are kept out of sight, they stay at the end of the order.
size_t CountEditable(OptionList& options, const Order& order) {
    const auto isHidden = [&](uint16_t entry) {
        const BootOptionRecord* option = options.Find(entry);
        return kHideHiddenOptions && option && option->IsHidden();
    };
    return order.rend() - std::find_if_not(order.rbegin(), order.rend(), isHidden);
}

// An option that cannot be read is left as it is.
EFI_STATUS StoreAttributes(const OptionList& options, const BootOptionRecord& option) {
    const std::u16string name = options.VariableName(option.number);
    auto stored = ReadVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID);
    if (!stored || LoadAt<uint32_t>(*stored).value_or(option.attributes) == option.attributes) return EFI_SUCCESS;
    CopyBytes(*stored, AsBytes(option.attributes));
    return WriteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, *stored);
}

// An option that refuses is still taken as the order has it, so that the order names it in its place, and the others
// are written all the same. Gives the first refusal.
EFI_STATUS ActivateListedOptions(OptionList& options, const Order& order) {
    EFI_STATUS firstFailure = EFI_SUCCESS;
    for (BootOptionRecord& option : options.records) {
        if (option.IsHidden()) continue;
        const bool listed = std::ranges::find(order, option.number) != order.end();
        option.attributes = listed ? option.attributes | LOAD_OPTION_ACTIVE : option.attributes & ~LOAD_OPTION_ACTIVE;
        const EFI_STATUS status = StoreAttributes(options, option);
        if (EFI_ERROR(status) && !EFI_ERROR(firstFailure)) firstFailure = status;
    }
    return firstFailure;
}

void NameDisabledOptions(const OptionList& options, Order& order) {
    auto place = order.begin();
    for (const BootOptionRecord& option : options.records) {
        if (!IsDisabled(option)) continue;
        place = std::find(place, order.end(), options.disabledMarker);
        if (place == order.end()) return;
        *place = option.number;
    }
}

}  // namespace

void MarkDisabledEntries(VariableNumber number, MutableBytes value) {
    if (number == var::kBootOrder || number == var::kDriverOrder) MarkDisabledOptions(OptionsOf(number), value);
    if (number == var::kLegacyDevOrder) MarkDisabledDevices(value);
}

Result<Buffer> EditedOrder(VariableNumber number, Bytes order, size_t offset, uint16_t choice) {
    if (number == var::kLegacyDevOrder) {
        auto image = Buffer::CopyOf(order);
        if (image) ApplyBbsPrioritySelection(choice, offset, *image);
        return image;
    }
    OptionList& options = OptionsOf(number);
    Order entries = OrderEntries(order);
    entries.resize(options.records.size(), options.disabledMarker);
    const std::span editable = std::span(entries).first(CountEditable(options, entries));
    const size_t position = offset / sizeof(uint16_t);
    if (position >= editable.size()) return Error(EFI_INVALID_PARAMETER);
    EditOrderEntry(editable, position, choice, options.disabledMarker);
    return Buffer::CopyOf(AsBytes(entries));
}

void EditOrderEntry(std::span<uint16_t> order, size_t position, uint16_t choice, uint16_t disabled) {
    const auto place = order.begin() + position;
    const auto holder = std::ranges::find(order, choice);
    if (*place == choice) return;
    if (choice == disabled) {
        *place = disabled;
        std::rotate(place, place + 1, order.end());
    } else if (holder == order.end()) {
        *(*place == disabled ? std::ranges::find(order, disabled) : place) = choice;
    } else if (*place == disabled) {
        std::rotate(holder, holder + 1, std::find(holder, order.end(), disabled));
    } else {
        std::iter_swap(place, holder);
    }
}

EFI_STATUS SaveOptionOrder(VariableNumber number) {
    OptionList& options = OptionsOf(number);
    Order order = OrderEntries(CurrentCache().Get(number));
    // Before the options have been discovered, or without their order, saving would wipe out what is stored.
    if (options.records.empty() != order.empty()) return EFI_SUCCESS;

    order.resize(std::min(order.size(), options.records.size()));
    // The order is written even when an option refused its new state: the rest of the edit is kept.
    const EFI_STATUS activated = ActivateListedOptions(options, order);
    NameDisabledOptions(options, order);
    if (order == options.StoredOrder()) return activated;
    if (number == var::kBootOrder) SignalProtocolNotify(kBootOrderChangedGuid);
    const EFI_STATUS stored = options.StoreOrder(order);
    return EFI_ERROR(activated) ? activated : stored;
}

}  // namespace foyer
