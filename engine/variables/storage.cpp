#include "engine/variables/storage.h"

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_routing.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

// The engine's own variables that are UEFI variables whatever their records say.
constexpr var::Range kOwnUefiVariables[] = {{1, 15}, {22, 25}, {47, 54}};

// Nothing when the cache does not hold it.
Buffer ReadCacheOnly(VariableNumber number) {
    return Buffer::CopyOf(CurrentCache().Get(number)).ValueOr({});
}

Buffer ReadUefiVariable(VariableRecord& record) {
    uint32_t attributes = 0;
    auto value = ReadVariable(record.name.c_str(), record.guid, &attributes);
    if (!value) return {};
    // An existing variable can only be written with the attributes that it has.
    record.attributes = attributes;
    return *std::move(value);
}

}  // namespace

VariableNumber VariableCount() {
    return static_cast<VariableNumber>(Tables().variables.size());
}

bool IsUefiVariableRecord(VariableNumber number) {
    const VariableRecord* record = GetVariableRecord(number);
    return record && (record->efiVarStore || var::IsAmong(number, kOwnUefiVariables));
}

Buffer ReadVariableByIndex(VariableNumber number) {
    VariableRecord* record = GetVariableRecord(number);
    if (!record) return {};
    if (record->cacheOnly) return ReadCacheOnly(number);
    if (IsUefiVariableRecord(number)) return ReadUefiVariable(*record);
    return ExtractVariableConfig(number, 0, record->size).ValueOr({});
}

EFI_STATUS StoreVariable(VariableNumber number, Bytes data) {
    const VariableRecord* record = GetVariableRecord(number);
    if (!record || data.empty()) return EFI_INVALID_PARAMETER;
    if (record->neverWritten) return EFI_SUCCESS;
    if (!IsUefiVariableRecord(number)) return RouteVariableConfig(number, data);
    return WriteVariable(record->name.c_str(), record->guid, record->attributes, data);
}

EFI_STATUS WriteVariableByIndex(VariableNumber number, Bytes data) {
    RETURN_IF_ERROR(StoreVariable(number, data));
    RefreshCachedVariable(number);
    return EFI_SUCCESS;
}

}  // namespace foyer
