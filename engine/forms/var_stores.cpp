#include "engine/forms/var_stores.h"

#include "engine/forms/limits.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "engine/forms/var_store_op.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/variables/cache.h"
#include "foyer/setup_variable.h"

namespace foyer {
namespace {

constexpr char16_t kSlotVariableName[] = u"UnstoredValues";

// No varstore has this id, which takes more than 16 bits.
constexpr uint32_t kSlotVarStoreId = 0x10000;

uint32_t AppendVariableRecord(const VariableRecord& record) {
    auto& variables = Tables().variables;
    variables.push_back(record);
    CheckVariableLimit(variables.size());
    return static_cast<uint32_t>(variables.size() - 1);
}

// The first record is the board's own "Setup", which its form set takes whatever its size has become.
bool MayClaim(uint32_t number, const VariableRecord& wanted) {
    const VariableRecord& record = Tables().variables[number];
    if (record.guid != wanted.guid || record.nameValue != wanted.nameValue || record.name != wanted.name) return false;
    return record.handle == wanted.handle || number == 0 || IsUefiVariableRecord(number) ||
           (record.handle == nullptr && record.size == wanted.size);
}

void Claim(uint32_t number, VariableRecord wanted) {
    VariableRecord& record = Tables().variables[number];
    wanted.attributes = record.attributes;
    // No form can say that a variable stays out of storage, so the section's word stands.
    if (number < Section().variables.size()) {
        wanted.neverWritten = Section().variables[number].neverWritten;
        wanted.cacheOnly = Section().variables[number].cacheOnly;
    } else if (record.handle == nullptr) {
        // The cached value is that of a driver that has gone.
        CurrentCache().Set(number, {});
    }
    record = std::move(wanted);
}

uint32_t AddVarStoreRecord(const VariableRecord& wanted) {
    for (uint32_t number = 0; number < Tables().variables.size(); ++number) {
        if (!MayClaim(number, wanted)) continue;
        Claim(number, wanted);
        return number;
    }
    return AppendVariableRecord(wanted);
}

// Every form set has a variable "Setup" under its own GUID, made here when no record has one. It names no store that a
// question can give, so it is never claimed and stays empty unless a driver puts something there.
void EnsureSetupVariable(const EFI_GUID& formSet) {
    if (FindSetupVariable(formSet)) return;
    VariableRecord record;
    record.guid = formSet;
    record.name = kSetupVariableName;
    AppendVariableRecord(record);
}

}  // namespace

std::optional<uint32_t> FindSetupVariable(const EFI_GUID& guid) {
    const auto& variables = Tables().variables;
    const auto found = std::ranges::find_if(variables, [&guid](const VariableRecord& record) {
        return record.guid == guid && (record.name == kSetupVariableName || record.name == u"setup");
    });
    if (found == variables.end()) return std::nullopt;
    return static_cast<uint32_t>(found - variables.begin());
}

VarStoreMap::VarStoreMap(FormSetEntry& entry) : entry_(entry) {
    EnsureSetupVariable(entry.formSet.id.guid);
    for (const IfrOp op : entry.formSet.varStores) {
        VariableRecord store = ReadVarStore(op);
        store.handle = entry.handle;
        if (store.nameValue) {
            nameValueStores_.emplace(store.varStoreId, store);
        } else {
            buffers_.emplace(store.varStoreId, AddVarStoreRecord(store));
        }
    }
    for (uint32_t number = 0; number < Tables().variables.size(); ++number) {
        const VariableRecord& record = Tables().variables[number];
        if (record.nameValue && (record.handle == entry.handle || record.handle == nullptr)) {
            namedValues_.emplace(std::pair(record.guid, record.name), number);
        }
    }
}

void VarStoreMap::Bind(ControlRecord& control) {
    if (control.type != ControlType::Submenu) {
        const uint32_t variable = VariableIndexOfVarStore(QuestionHeader(control.op).VarStoreId, control);
        if (variable != kNoVariable) control.variable = variable;
    }
    if (control.variable == kNoVariable) BindToSlot(entry_, control);
}

uint32_t VarStoreMap::VariableIndexOfVarStore(uint16_t varStoreId, const ControlRecord& control) {
    if (varStoreId == 0) return kNoVariable;
    if (const auto buffer = buffers_.find(varStoreId); buffer != buffers_.end()) return buffer->second;
    const auto store = nameValueStores_.find(varStoreId);
    return store == nameValueStores_.end() ? kNoVariable : NamedValue(store->second, control);
}

// Each value of a name/value store is a variable of its own. Two questions that name one value share its record, so
// that a change through one is seen by the other and the value is written once.
uint32_t VarStoreMap::NamedValue(const VariableRecord& store, const ControlRecord& control) {
    VariableRecord value = store;
    value.varStoreInfo = QuestionHeader(control.op).VarStoreInfo.VarName;
    value.name = LookupHiiString(store.handle, value.varStoreInfo).substr(0, kMaxVariableNameLength);
    const size_t width = GetQuestionStorageWidth(control.op);
    if (value.name.empty() || width == 0 || width > UINT16_MAX) return kNoVariable;
    value.size = static_cast<uint16_t>(width);

    const auto [known, isNew] = namedValues_.emplace(std::pair(value.guid, value.name), kNoVariable);
    if (isNew) {
        known->second = AppendVariableRecord(value);
    } else {
        Claim(known->second, value);
    }
    return known->second;
}

void BindToSlot(FormSetEntry& entry, ControlRecord& control) {
    const size_t width = GetQuestionStorageWidth(control.op);
    if (width == 0) return;
    if (entry.slotVariable == kNoVariable) {
        VariableRecord record;
        record.guid = entry.formSet.id.guid;
        record.name = kSlotVariableName;
        record.varStoreId = kSlotVarStoreId;
        record.handle = entry.handle;
        record.cacheOnly = record.neverWritten = true;
        entry.slotVariable = AddVarStoreRecord(record);
    }
    VariableRecord& variable = Tables().variables[entry.slotVariable];
    if (variable.size + width > UINT16_MAX) return;
    const auto [slot, isNew] = entry.slots.emplace(std::pair(control.questionId, width), variable.size);
    if (isNew) variable.size += width;
    control.variable = entry.slotVariable;
    control.slotOffset = slot->second;
}

void ReleaseVarStores(EFI_HII_HANDLE handle) {
    for (uint32_t number = 0; number < Tables().variables.size(); ++number) {
        VariableRecord& record = Tables().variables[number];
        if (record.handle != handle) continue;
        record.handle = nullptr;
        if (record.varStoreId == kSlotVarStoreId) record.size = 0;
        if (!IsUefiVariableRecord(number)) record.neverWritten = true;
    }
}

}  // namespace foyer
