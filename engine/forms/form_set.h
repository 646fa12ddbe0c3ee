// Forms packages: taking them out of the HII database, refusing damaged ones and leaving out what contradicts itself.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// A forms package whose ops and storage references have been checked.
struct FormSet {
    Ref<IfrStream> stream;  // the whole package; its root is the FORM_SET op
    PageIdRecord id{};
    std::vector<IfrOp> forms;
    std::vector<IfrOp> varStores;
    std::vector<IfrOp> dropped;  // ops that the parse passes over with their scopes

    bool Drops(IfrOp op) const { return std::ranges::find(dropped, op) != dropped.end(); }

    EFI_IFR_FORM_SET Header() const { return stream->Root().As<EFI_IFR_FORM_SET>(); }
};

// EFI_UNSUPPORTED if the bytes are no forms package, EFI_INVALID_PARAMETER if they are a damaged one.
Result<FormSet> ReadFormSet(Bytes package);

// The first forms package of a package list. EFI_NOT_FOUND if it has none.
Result<FormSet> ExportFormsPackage(EFI_HII_HANDLE handle);

std::vector<EFI_HII_HANDLE> ListPackageListHandles();

// Whether the form set's first class is one that setup shows: platform setup or driver health.
bool HasAcceptedClass(const FormSet& formSet);

// Of a FORM or FORM_MAP op.
uint16_t FormIdOf(IfrOp form);

}  // namespace foyer
