#include "engine/questions/conditions.h"

#include "base/protocol.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "engine/questions/values.h"
#include "foyer/post_manager.h"
#include "generated/strings.h"

namespace foyer {
namespace {

ConditionState StateImposedBy(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_SUPPRESS_IF_OP:
    case EFI_IFR_DISABLE_IF_OP: return ConditionState::Suppressed;
    case EFI_IFR_GRAY_OUT_IF_OP: return ConditionState::GrayedOut;
    case EFI_IFR_INCONSISTENT_IF_OP: return ConditionState::Inconsistent;
    case EFI_IFR_NO_SUBMIT_IF_OP: return ConditionState::NoSubmit;
    default: return ConditionState::None;
    }
}

// Of a number, only the low byte counts.
bool Holds(IfrOp condition, const ControlRecord& control) {
    const auto value = EvaluateIfrExpression(condition, control);
    return value && static_cast<uint8_t>(value->AsInteger().value_or(0)) != 0;
}

// Looks at the scopes from `outermost` down to `innermost`. To be suppressed outweighs all else; otherwise the
// outermost scope that holds decides.
ConditionState CombineScopes(IfrOp outermost, IfrOp innermost, const ControlRecord& control) {
    std::vector<IfrOp> scopes;
    for (IfrOp op = innermost; op && (op == outermost || outermost.Encloses(op)); op = op.Parent()) {
        if (StateImposedBy(op) != ConditionState::None) scopes.push_back(op);
    }
    ConditionState state = ConditionState::None;
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        if (!Holds(*scope, control)) continue;
        if (StateImposedBy(*scope) == ConditionState::Suppressed) return ConditionState::Suppressed;
        if (state == ConditionState::None) state = StateImposedBy(*scope);
    }
    return state;
}

// A check stays in force under a condition that is false or only greys its question out, or the checks of every
// question that stands in a condition would count for nothing; only a scope that hides it sets it aside.
ConditionState CheckState(const ControlRecord& control) {
    if (CombineScopes(control.condition, control.check, control) == ConditionState::Suppressed) {
        return ConditionState::Suppressed;
    }
    return Holds(control.check, control) ? StateImposedBy(control.check) : ConditionState::None;
}

void RunStorageExpressions(const ControlRecord& control) {
    for (const IfrOp op : control.op.Scope()) {
        const bool isDefault = op.Is(EFI_IFR_VALUE_OP) && op.Parent().Is(EFI_IFR_DEFAULT_OP);
        if (!isDefault && !op.Is(EFI_IFR_READ_OP, EFI_IFR_WRITE_OP)) continue;
        const auto value = EvaluateStorageExpression(op, control).AsInteger();
        if (value && op.Is(EFI_IFR_READ_OP)) WriteQuestionValue(control, *value);
    }
}

ConditionState StateByAccess(UserAccess access) {
    if (Post().accessLevel != PasswordAccessLevel::User) return ConditionState::None;
    if (access == UserAccess::GrayedForUsers) return ConditionState::GrayedOut;
    return access == UserAccess::HiddenFromUsers ? ConditionState::Suppressed : ConditionState::None;
}

bool ShowFailingCheck(const PageRecord& page, ControlType type, ConditionState failing, uint16_t titleToken) {
    for (const ControlRecord& control : page.controls) {
        if (control.type != type || QuestionConditionState(control) != failing) continue;
        const auto* postManager = LocateProtocol<PostManagerProtocol>();
        if (postManager == nullptr) return false;
        const std::u16string text = LookupHiiString(control.handle, control.check.As<EFI_IFR_INCONSISTENT_IF>().Error);
        postManager->PostMessageBox(OwnString(titleToken).c_str(), text.c_str(), BoxType::Ok, nullptr);
        return true;
    }
    return false;
}

}  // namespace

ConditionState QuestionConditionState(const ControlRecord& control) {
    if (control.storageExpression) RunStorageExpressions(control);
    if (control.userAccess != UserAccess::ByConditions) return StateByAccess(control.userAccess);
    return control.check ? CheckState(control) : CombineScopes(control.condition, control.op, control);
}

ConditionState OptionConditionState(const ControlRecord& control, IfrOp option) {
    return CombineScopes(control.op, option, control);
}

bool ValidatePageConsistency(const PageRecord& page) {
    return ShowFailingCheck(page, ControlType::InconsistentIf, ConditionState::Inconsistent, str::kInconsistencyError);
}

bool ValidateSubmit() {
    return std::ranges::any_of(Tables().pages, [](const PageRecord& page) {
        return page.handle != nullptr &&
               ShowFailingCheck(page, ControlType::NoSubmitIf, ConditionState::NoSubmit, str::kSubmitError);
    });
}

}  // namespace foyer
