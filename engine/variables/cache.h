// The values that setup shows and edits. Changes stay in memory until they are saved; only the language is stored at
// once.
#pragma once

#include <optional>
#include <vector>

#include "engine/variables/storage.h"

namespace foyer {

// One value for each variable of the list; an empty one is absent. The cache follows the list as that grows.
class VariableCache {
public:
    bool IsLoaded() const { return !values_.empty(); }
    void Clear() { values_.clear(); }

    // The view lasts until the variable is next changed.
    Bytes Get(VariableNumber number) const;
    void Set(VariableNumber number, Buffer value);
    EFI_STATUS SetCopy(VariableNumber number, Bytes value);

    // Bytes past the value's end read as zeros. An absent value is first looked for in storage.
    EFI_STATUS Read(VariableNumber number, size_t offset, MutableBytes out);
    // Makes the value longer where needed. No conversion, hook or storing goes with it.
    EFI_STATUS Write(VariableNumber number, size_t offset, Bytes data);

private:
    Buffer* Entry(VariableNumber number);

    std::vector<Buffer> values_;
};

VariableCache& CurrentCache();
VariableCache& StandardDefaults();
VariableCache& ManufacturingDefaults();

// Fills the current cache from storage, and from the fallback where storage has nothing.
EFI_STATUS ReloadVariableCache(const VariableCache* fallback = nullptr);

// Reads one variable from storage again. It keeps its cached value when storage has none.
void RefreshCacheEntry(VariableCache& cache, VariableNumber number);
void RefreshCachedVariable(VariableNumber number);

enum class ValueSource { Current, StandardDefaults };

// The language reads as its index in the language list.
EFI_STATUS ReadVariableCache(VariableNumber number, size_t offset, MutableBytes out,
                             ValueSource source = ValueSource::Current);

// A user's edit: runs HookSettingChanged and sets SettingChangedFlag, unless the variable is only bookkeeping; so does
// an edit that is refused.
// The language is given as an index and is stored at once. Writing one entry of an order moves the others to suit.
EFI_STATUS WriteVariableCache(VariableNumber number, size_t offset, Bytes data);

// The same conversions, but no storing, hook or flag.
EFI_STATUS WriteVariableCacheSilent(VariableNumber number, size_t offset, Bytes data);

// An edit of the whole value, given in its cached form.
EFI_STATUS ReplaceCachedValue(VariableNumber number, Buffer value);

// Zero when the variable has no value.
template <typename T>
T ReadCachedValue(VariableNumber number, size_t offset = 0) {
    T value{};
    ReadVariableCache(number, offset, AsMutableBytes(value));
    return value;
}

// The whole value in its cached form; empty when there is none.
Buffer GetCachedVariableCopy(VariableNumber number);
Buffer GetVariableCachedOrNvram(VariableNumber number);

// Set by every edit; whoever rebuilds what depends on the values clears it.
bool& SettingChangedFlag();

// The variable in which a save notes that a reset is on its way.
std::optional<VariableNumber> FindVarStoreF017Variable();

}  // namespace foyer
