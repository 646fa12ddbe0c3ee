#include "engine/forms/refresh_groups.h"

#include <map>

#include "base/event.h"
#include "engine/browser/callbacks.h"
#include "engine/ports.h"
#include "engine/questions/values.h"

namespace foyer {
namespace {

std::map<const ControlRecord*, Event>& RefreshEvents() {
    static std::map<const ControlRecord*, Event> events;
    return events;
}

void QuestionRefreshNotify(const ControlRecord& control) {
    EFI_STATUS status = RefreshQuestionFromStorage(control);
    if (control.interactive) {
        SaveQuestionOldValue(control);
        status = NotifyQuestionCallback(control, QuestionAction::Change);
    }
    if (!EFI_ERROR(status) && TextSetupPage() == control.page) RedrawTextSetup();
}

}  // namespace

void RegisterRefreshGroups(const PageRecord& page) {
    for (const ControlRecord& control : page.controls) {
        const IfrOp op = control.inRefreshGroup ? control.op.Find(EFI_IFR_REFRESH_ID_OP) : IfrOp();
        if (!op) continue;
        auto event = Event::OnGroup(op.As<EFI_IFR_REFRESH_ID>().RefreshEventGroupId,
                                    [&control] { QuestionRefreshNotify(control); });
        if (event) RefreshEvents().insert_or_assign(&control, std::move(*event));
    }
}

void CloseRefreshGroups(const PageRecord& page) {
    for (const ControlRecord& control : page.controls) RefreshEvents().erase(&control);
}

void CloseRefreshGroups() {
    RefreshEvents().clear();
}

}  // namespace foyer
