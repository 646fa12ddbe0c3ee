#include "engine/forms/refresh_groups.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/event.h"
#include "engine/browser/callbacks.h"
#include "engine/browser/driver_call.h"
#include "engine/forms/ports.h"
#include "engine/ports.h"
#include "engine/questions/values.h"

namespace foyer {
namespace {

// The level at which a group's signal marks its question. The main loops hold it while they change the marks.
constexpr EFI_TPL kSignalTpl = TPL_CALLBACK;

struct RefreshGroups {
    std::map<const ControlRecord*, Event> events;
    std::vector<const ControlRecord*> signalled;  // in the order their groups were signalled, each once
} groups;

// A group may be signalled from anywhere, even from inside the engine, from the driver's own callback or from its
// timer, so this only marks the question.
void QuestionRefreshNotify(const ControlRecord& control) {
    if (std::ranges::find(groups.signalled, &control) == groups.signalled.end()) groups.signalled.push_back(&control);
}

std::vector<const ControlRecord*> TakeSignalled() {
    const TplGuard noSignals(kSignalTpl);
    return std::exchange(groups.signalled, {});
}

void RefreshQuestion(const ControlRecord& control) {
    EFI_STATUS status = RefreshQuestionFromStorage(control);
    if (control.interactive) {
        SaveQuestionOldValue(control);
        status = NotifyQuestionCallback(control, QuestionAction::Change);
    }
    if (EFI_ERROR(status)) return;
    if (TextSetupPage() == control.page) RedrawTextSetup();
    ShowRefreshedQuestion(control);
}

void Forget(const ControlRecord& control) {
    const TplGuard noSignals(kSignalTpl);
    groups.events.erase(&control);
    std::erase(groups.signalled, &control);
}

}  // namespace

EFI_STATUS RegisterQuestionRefreshGroup(const ControlRecord& control) {
    const IfrOp op = control.inRefreshGroup ? control.op.Find(EFI_IFR_REFRESH_ID_OP) : IfrOp();
    if (!op) return EFI_NOT_FOUND;
    auto event = Event::OnGroup(
        op.As<EFI_IFR_REFRESH_ID>().RefreshEventGroupId, [&control] { QuestionRefreshNotify(control); }, kSignalTpl);
    if (!event) return EFI_UNSUPPORTED;
    groups.events.insert_or_assign(&control, *std::move(event));
    return EFI_SUCCESS;
}

void RegisterRefreshGroups(const PageRecord& page) {
    // A question whose group cannot be joined is still shown, with the rest of its form; only the signals miss it.
    for (const ControlRecord& control : page.controls) RegisterQuestionRefreshGroup(control);
}

bool QuestionRefreshesPending() {
    return !groups.signalled.empty();
}

void RefreshSignalledQuestions() {
    if (CallbackInProgress()) return;
    // A group signalled meanwhile, by a callback of this pass too, waits for the next pass.
    for (const ControlRecord* control : TakeSignalled()) {
        if (groups.events.contains(control)) RefreshQuestion(*control);
    }
}

void CloseRefreshGroups(const PageRecord& page) {
    for (const ControlRecord& control : page.controls) Forget(control);
}

void CloseRefreshGroups() {
    const TplGuard noSignals(kSignalTpl);
    groups = {};
}

}  // namespace foyer
