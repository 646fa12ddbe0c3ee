#include "engine/options/deletion.h"

#include <algorithm>

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

struct RemovedOption {
    OptionList* list;
    size_t position;
    BootOptionRecord record;
};

std::vector<RemovedOption>& Removed() {
    static std::vector<RemovedOption> removed;
    return removed;
}

// The forms make a row for each that a count says, so the variable follows too: reloading must not bring it back.
void PublishCount(VariableNumber number, size_t count) {
    const VariableRecord* record = GetVariableRecord(number);
    if (record == nullptr) return;
    const auto value = static_cast<uint16_t>(count);
    WriteVariable(record->name.c_str(), record->guid, kVolatileBootOnly, AsBytes(value));
    if (CurrentCache().IsLoaded()) CurrentCache().Write(number, 0, AsBytes(value));
}

void PublishCounts() {
    PublishCount(var::kBootOptionCount, BootOptions().records.size());
    PublishCount(var::kBootEntryCount, CountBootEntries());
    PublishCount(var::kDriverOptionCount, DriverOptions().records.size());
}

EFI_STATUS RemoveFromCachedOrder(OptionList& list, uint16_t number) {
    const VariableNumber variable = &list == &BootOptions() ? var::kBootOrder : var::kDriverOrder;
    const Bytes cached = CurrentCache().Get(variable);
    if (cached.empty()) return EFI_NOT_FOUND;
    std::vector<uint16_t> order(cached.size() / sizeof(uint16_t));
    CopyBytes(AsMutableBytes(order), cached);

    // A disabled option is in the order only as one of the markers.
    auto entry = std::ranges::find(order, number);
    if (entry == order.end()) entry = std::ranges::find(order, list.disabledMarker);
    if (entry != order.end()) order.erase(entry);
    if (kHideHiddenOptions) list.SinkHiddenOptions(order);

    auto value = Buffer::CopyOf(AsBytes(order));
    RETURN_IF_ERROR(value.Status());
    return ReplaceCachedValue(variable, std::move(*value));
}

}  // namespace

EFI_STATUS RemoveOption(OptionList& list, uint16_t number) {
    const auto record = std::ranges::find(list.records, number, &BootOptionRecord::number);
    if (record == list.records.end()) return EFI_NOT_FOUND;
    if (&list == &BootOptions() && record->IsBbs()) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(RemoveFromCachedOrder(list, number));

    Removed().push_back({&list, static_cast<size_t>(record - list.records.begin()), std::move(*record)});
    list.records.erase(record);
    PublishCounts();
    return EFI_SUCCESS;
}

EFI_STATUS CommitRemovedOptions() {
    for (auto& removed = Removed(); !removed.empty(); removed.pop_back()) {
        const std::u16string name = removed.back().list->VariableName(removed.back().record.number);
        RETURN_IF_ERROR(DeleteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID));
    }
    return EFI_SUCCESS;
}

void RestoreRemovedOptions() {
    if (Removed().empty()) return;
    for (auto& removed = Removed(); !removed.empty(); removed.pop_back()) {
        auto& [list, position, record] = removed.back();
        if (list->Find(record.number) != nullptr) continue;  // discovered again in the meantime
        list->records.insert(list->records.begin() + std::min(position, list->records.size()), std::move(record));
    }
    PublishCounts();
}

}  // namespace foyer
