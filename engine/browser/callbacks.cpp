#include "engine/browser/callbacks.h"

#include "engine/browser/action_request.h"
#include "engine/browser/callback_value.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

// What was kept of the change that is under way.
struct PendingChange {
    VariableNumber variable = kNoVariable;
    size_t offset = 0;
    SecretBytes oldValue;
    std::optional<SecretText> newText;

    void RestoreOldValue() const {
        if (oldValue.empty()) return;
        if (var::IsConverted(variable)) {
            CurrentCache().SetCopy(variable, oldValue);
        } else {
            CurrentCache().Write(variable, offset, oldValue);
        }
    }
} pending;

struct Answer {
    EFI_STATUS status;
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;

    bool Discards() const {
        return request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD ||
               request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
    }
};

EFI_BROWSER_ACTION DriverAction(QuestionAction action) {
    switch (action) {
    case QuestionAction::Change: return EFI_BROWSER_ACTION_CHANGING;
    case QuestionAction::Retrieve: return EFI_BROWSER_ACTION_RETRIEVE;
    case QuestionAction::FormOpen: return EFI_BROWSER_ACTION_FORM_OPEN;
    case QuestionAction::FormClose: return EFI_BROWSER_ACTION_FORM_CLOSE;
    case QuestionAction::DefaultStandard: return EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    case QuestionAction::DefaultManufacturing: return EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
    }
    __builtin_unreachable();
}

Answer InvokeConfigAccessCallback(const ControlRecord& control, EFI_BROWSER_ACTION action, CallbackValue& value) {
    // Looked up for every call: the one before may have made the driver withdraw.
    const auto access = FindConfigAccess(control.handle);
    if (!access) return {access.Status()};
    const DriverCall call(CallbackContext{control.handle, control.variable});
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    const EFI_STATUS status =
        (*access)->Callback(*access, action, control.questionId, value.Type(), value.Area(), &request);
    // A driver that does not handle CHANGING has nothing against the change. Platform drivers answer so for questions
    // that they only act on once changed, and those questions must still change.
    if (status == EFI_UNSUPPORTED && action == EFI_BROWSER_ACTION_CHANGING) return {EFI_SUCCESS};
    return EFI_ERROR(status) ? Answer{status} : Answer{EFI_SUCCESS, request};
}

}  // namespace

void SaveQuestionOldValue(const ControlRecord& control) {
    ForgetQuestionOldValue();
    if (!control.interactive) return;
    pending.variable = control.variable;
    pending.offset = GetQuestionStorageOffset(control);
    if (var::IsConverted(control.variable)) {
        const Bytes whole = CurrentCache().Get(control.variable);
        pending.oldValue.assign(whole.begin(), whole.end());
    } else {
        // A variable without a value reads as zeros, which is then the value to go back to.
        pending.oldValue.resize(GetQuestionStorageWidth(control.op));
        ReadVariableCache(control.variable, pending.offset, pending.oldValue);
    }
}

void SaveQuestionOldString(const ControlRecord& control, std::u16string_view newText) {
    SaveQuestionOldValue(control);
    if (control.interactive) pending.newText = MakeSecret(newText);
}

void ForgetQuestionOldValue() {
    pending = {};
}

EFI_STATUS NotifyQuestionCallback(const ControlRecord& control, QuestionAction action) {
    const PendingChange change = std::exchange(pending, {});
    if (control.handle == kOwnStrings) return EFI_SUCCESS;

    CallbackValue value;
    if (action != QuestionAction::FormOpen) {
        const EFI_STATUS status = value.Load(control, change.newText);
        change.RestoreOldValue();
        RETURN_IF_ERROR(status);
    }
    RETURN_IF_ERROR(FindConfigAccess(control.handle).Status());

    const Answer answer = InvokeConfigAccessCallback(control, DriverAction(action), value);
    if (EFI_ERROR(answer.status) && answer.status != EFI_NOT_FOUND) return answer.status;
    // The answer goes in first, so that a request to submit stores it.
    if (!answer.Discards()) RETURN_IF_ERROR(value.Store(control));
    RETURN_IF_ERROR(answer.status);
    RETURN_IF_ERROR(ApplyActionRequest(answer.request));

    if (action != QuestionAction::Change || control.op.Is(EFI_IFR_REF_OP)) return EFI_SUCCESS;
    return ApplyActionRequest(InvokeConfigAccessCallback(control, EFI_BROWSER_ACTION_CHANGED, value).request);
}

EFI_STATUS NotifyActionCallback(const ControlRecord& control) {
    CallbackValue value;
    value.LoadToken(EFI_IFR_TYPE_OTHER, GetQuestionPromptToken(control.op));
    const Answer answer = InvokeConfigAccessCallback(control, EFI_BROWSER_ACTION_CHANGING, value);
    RETURN_IF_ERROR(answer.status);
    return ApplyActionRequest(answer.request);
}

void BroadcastQuestionCallbacks(QuestionAction action) {
    const DriverCall call;  // keeps changes of forms waiting until the walk is over
    ForgetQuestionOldValue();
    for (const PageRecord& page : Tables().pages) {
        if (!page.handle) continue;
        for (const ControlRecord& control : page.controls) {
            if (control.interactive) NotifyQuestionCallback(control, action);
        }
    }
}

}  // namespace foyer
