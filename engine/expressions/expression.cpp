#include "engine/expressions/expression.h"

namespace foyer {
namespace {

bool IsExpressionOp(IfrOp op) {
    return op.IsBetween(EFI_IFR_EQ_ID_VAL_OP, EFI_IFR_NOT_OP) || op.IsBetween(EFI_IFR_TO_LOWER_OP, EFI_IFR_MAP_OP) ||
           op.IsBetween(EFI_IFR_MATCH_OP, EFI_IFR_SET_OP) || op.IsBetween(EFI_IFR_EQUAL_OP, EFI_IFR_SPAN_OP) ||
           op.Is(EFI_IFR_VERSION_OP, EFI_IFR_CATENATE_OP, EFI_IFR_SECURITY_OP, EFI_IFR_MATCH2_OP);
}

}  // namespace

IfrOp::Range ExpressionOf(IfrOp owner) {
    const IfrOp first = owner.Next();
    IfrOp end = first;
    while (IsExpressionOp(end)) {
        end = end.NextSibling();
        if (first.HasScope()) break;
    }
    return {first, end, &IfrOp::Next};
}

}  // namespace foyer
