#include "engine/variables/user_defaults.h"

#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/variables/passwords.h"
#include "engine/variables/save.h"
#include "engine/variables/snapshot.h"

namespace foyer {
namespace {

// The snapshot itself, and what follows from the devices that are present.
constexpr var::Range kNotInSnapshot[] = {{var::kUserDefaults},   {var::kTextTable},       {var::kBootOrder},
                                         {var::kLegacyDevOrder}, {var::kBootOptionCount}, {var::kBootEntryCount}};

// A fact that a driver publishes is its own to state: an old snapshot of it would only be out of date.
bool Fits(const SnapshotEntry& entry, VariableNumber number, size_t size) {
    const VariableRecord* record = GetVariableRecord(number);
    return record && record->guid == entry.guid && record->name == entry.name && size == entry.value.size() &&
           !var::IsAmong(number, kNotInSnapshot) && !record->IsPublishedFact();
}

// A variable whose size has changed has a new layout, in which the old bytes mean nothing.
std::optional<VariableNumber> FindVariableOf(const SnapshotEntry& entry) {
    if (Fits(entry, entry.number, CurrentCache().Get(entry.number).size())) return entry.number;
    for (VariableNumber number = 0; number < VariableCount(); ++number) {
        if (Fits(entry, number, GetVariableRecord(number)->size)) return number;
    }
    return std::nullopt;
}

}  // namespace

EFI_STATUS SaveUserDefaults() {
    std::vector<Buffer> values;
    std::vector<SnapshotEntry> entries;
    for (VariableNumber number = 0; number < VariableCount(); ++number) {
        if (var::IsAmong(number, kNotInSnapshot)) continue;
        auto value = Buffer::CopyOf(CurrentCache().Get(number));
        RETURN_IF_ERROR(value.Status());
        CopyPasswords(number, *value, {});
        values.push_back(*std::move(value));
        const VariableRecord& record = *GetVariableRecord(number);
        entries.push_back({number, record.guid, record.name, values.back()});
    }
    const auto snapshot = PackSnapshot(entries);
    RETURN_IF_ERROR(snapshot.Status());
    return WriteVariableByIndex(var::kUserDefaults, *snapshot);
}

EFI_STATUS RestoreUserDefaults() {
    const Bytes snapshot = CurrentCache().Get(var::kUserDefaults);
    // With nothing saved, nothing is restored and no reset is asked for; the front end tells the user why.
    if (snapshot.empty()) return EFI_NOT_FOUND;
    const auto entries = ParseSnapshot(snapshot);
    if (!entries) return EFI_VOLUME_CORRUPTED;
    for (const SnapshotEntry& entry : *entries) {
        const auto number = FindVariableOf(entry);
        if (!number || entry.value.empty()) continue;
        auto value = Buffer::CopyOf(entry.value);
        RETURN_IF_ERROR(value.Status());
        CopyPasswords(*number, *value, CurrentCache().Get(*number));
        RETURN_IF_ERROR(CurrentCache().Write(*number, 0, *value));
    }
    HookAfterRestoreUserDefaults();
    ResetPending() = true;
    return EFI_SUCCESS;
}

}  // namespace foyer
