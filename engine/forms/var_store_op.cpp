#include "engine/forms/var_store_op.h"

#include "base/text.h"

namespace foyer {
namespace {

template <typename Op>
VariableRecord ReadNamedStore(IfrOp op) {
    const auto store = op.As<Op>();
    VariableRecord record;
    record.guid = store.Guid;
    // A byte above 0x7F keeps its value: sign-extended it would become a character that no stored name holds.
    record.name = Widen(AsciiIn(op.Tail(sizeof store)).substr(0, kMaxVariableNameLength));
    record.varStoreId = store.VarStoreId;
    record.size = store.Size;
    return record;
}

}  // namespace

bool IsVarStore(IfrOp op) {
    return op.Is(EFI_IFR_VARSTORE_OP, EFI_IFR_VARSTORE_EFI_OP, EFI_IFR_VARSTORE_NAME_VALUE_OP);
}

VariableRecord ReadVarStore(IfrOp op) {
    if (op.Is(EFI_IFR_VARSTORE_OP)) return ReadNamedStore<EFI_IFR_VARSTORE>(op);
    VariableRecord record;
    if (op.Is(EFI_IFR_VARSTORE_EFI_OP)) {
        record = ReadNamedStore<EFI_IFR_VARSTORE_EFI>(op);
        record.efiVarStore = true;
        // A store that gives no attributes keeps the record's own, never 0: written with none, a variable is erased.
        if (const uint32_t attributes = op.As<EFI_IFR_VARSTORE_EFI>().Attributes) record.attributes = attributes;
    } else {
        const auto store = op.As<EFI_IFR_VARSTORE_NAME_VALUE>();
        record.guid = store.Guid;
        record.varStoreId = store.VarStoreId;
        record.nameValue = true;
    }
    return record;
}

}  // namespace foyer
