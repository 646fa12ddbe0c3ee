// Gives a form set's varstores and questions their places in the variable list, which all form sets share.
#pragma once

#include "engine/forms/form_set_list.h"

namespace foyer {

class VarStoreMap {
public:
    // Claims, or appends, a record for each varstore of the form set.
    explicit VarStoreMap(FormSetEntry& entry);

    // Sets the control's variable.
    void Bind(ControlRecord& control);

    // The variable behind a question's VarStoreId; kNoVariable when the form set declares no such varstore.
    uint32_t VariableIndexOfVarStore(uint16_t varStoreId, const ControlRecord& control);

private:
    uint32_t NamedValue(const VariableRecord& store, const ControlRecord& control);

    FormSetEntry& entry_;
    std::map<uint32_t, uint32_t> buffers_;                                 // variable numbers by VarStoreId
    std::map<uint32_t, VariableRecord> nameValueStores_;                   // by VarStoreId
    std::map<std::pair<EFI_GUID, std::u16string>, uint32_t> namedValues_;  // variable numbers
};

// The first record under the GUID named "Setup" or "setup".
std::optional<uint32_t> FindSetupVariable(const EFI_GUID& guid);

// Gives a question that names no storage a slot in its form set's cache-only variable.
void BindToSlot(FormSetEntry& entry, ControlRecord& control);

// The package list has gone, and with it the storage that only its driver could reach.
void ReleaseVarStores(EFI_HII_HANDLE handle);

}  // namespace foyer
