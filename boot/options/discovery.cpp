#include "boot/options/discovery.h"

#include <algorithm>

#include "base/variable.h"
#include "boot/legacy/rebuild.h"
#include "boot/options/drives.h"
#include "boot/options/key_options.h"
#include "boot/options/numbered_variables.h"
#include "engine/options/records.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

void Load(OptionList& list, std::span<const NumberedVariable> variables) {
    list.records.clear();
    for (const NumberedVariable& variable : variables) {
        if (auto option = ParseLoadOption(variable.number, variable.data)) list.records.push_back(std::move(*option));
    }
    list.disabledMarker = UINT16_MAX;
    while (list.disabledMarker > 0 && list.Find(list.disabledMarker)) --list.disabledMarker;
}

void LoadBootOptions(std::span<const NumberedVariable> variables) {
    Load(BootOptions(), variables);
    for (BootOptionRecord& option : BootOptions().records) {
        const std::u16string size = DevicePathDriveSizeText(option.devicePath);
        if (!size.empty()) option.description = WithoutTrailingBlanks(option.description) + size;
    }
}

std::vector<NumberedVariable> ReadFirstBootOption() {
    std::vector<NumberedVariable> variables;
    if (const auto number = LoadAt<uint16_t>(GetVariableCachedOrNvram(var::kBootOrder))) {
        const std::u16string name = BootOptions().VariableName(*number);
        variables.push_back({*number, ReadVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID).ValueOr({})});
    }
    return variables;
}

void RebuildOrder(OptionList& list) {
    std::vector<uint16_t> order;
    const auto add = [&order](const BootOptionRecord* option, bool active) {
        if (option && option->IsActive() == active && std::ranges::count(order, option->number) == 0) {
            order.push_back(option->number);
        }
    };
    for (const uint16_t number : list.StoredOrder()) add(list.Find(number), true);
    for (const BootOptionRecord& option : list.records) add(&option, true);
    for (const BootOptionRecord& option : list.records) add(&option, false);
    if (kHideHiddenOptions) list.SinkHiddenOptions(order);
    list.StoreOrder(order);
}

void RebuildBootOrder() {
    RebuildOrder(BootOptions());
    RebuildLegacyDevOrder();
    RefreshCachedVariable(var::kBootOrder);
    RefreshCachedVariable(var::kLegacyDevOrder);
    PublishCount(u"BootManager", kBootManagerGuid, BootOptions().records.size());
    PublishCount(u"BootNowCount", kBootNowCountGuid, CountBootEntries());
}

void RebuildDriverOrder() {
    RebuildOrder(DriverOptions());
    RefreshCachedVariable(var::kDriverOrder);
    PublishCount(u"DriverManager", kDriverManagerGuid, DriverOptions().records.size());
}

}  // namespace

EFI_STATUS DiscoverBootOptions() {
    if (!LocateUnicodeCollation()) {
        Load(BootOptions(), {});
        Load(DriverOptions(), {});
        return EFI_NOT_FOUND;
    }
    if (StoredBootFlow() == BootFlowCode::OneShot) {
        ForgetHotKeyOptions();
        LoadBootOptions(ReadFirstBootOption());
        Load(DriverOptions(), {});
        return EFI_SUCCESS;
    }
    LoadHotKeyOptions();
    LoadBootOptions(ReadNumberedVariables(BootOptions().prefix));
    Load(DriverOptions(), ReadNumberedVariables(DriverOptions().prefix));
    RebuildBootOrder();
    RebuildDriverOrder();
    return EFI_SUCCESS;
}

}  // namespace foyer
