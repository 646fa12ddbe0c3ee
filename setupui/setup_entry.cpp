#include "setupui/setup_entry.h"

#include "engine/forms/root_page.h"
#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/post_state.h"
#include "foyer/main_form_set.h"
#include "hwmon/board_info.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_page.h"
#include "setupui/bridge/dynamic_controls.h"
#include "setupui/bridge/language.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

struct Entry {
    bool engineReady = false;
    VariableCache snapshot;
};

void TakeVariableSnapshot() {
    for (VariableNumber number = 0; number < Tables().variables.size(); ++number) {
        VariableSnapshot().SetCopy(number, CurrentCache().Get(number));
    }
}

EFI_STATUS PrepareEngine() {
    Post().enterSetupRequested = false;
    SetAddedFormSetParent(kRootPage);
    RETURN_IF_ERROR(LoadFormsAndValues());
    RememberEntryLanguage();

    HookAdjustSetupPages();
    HookSetupStart();
    PlaceAddedFormSets();

    constexpr uint16_t kNoResetOnItsWay = 0;
    if (const auto notice = FindVarStoreF017Variable()) WriteVariableCacheSilent(*notice, 0, AsBytes(kNoResetOnItsWay));
    TakeVariableSnapshot();
    SettingChangedFlag() = false;
    InitBoardInfoData();
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EnterMainSetupPage() {
    ShowEmptyPage();
    if (!RunState<Entry>().engineReady) RETURN_IF_ERROR(PrepareEngine());
    RunState<Entry>().engineReady = true;

    EnterAdvancedView();
    // Another driver's SendForm wants its own forms seen, whatever the board starts in.
    if (!CurrentFormSetFilter() && CachedSetupVariable().startInSimplifiedView != 0) ShowJyxPage();
    return EFI_SUCCESS;
}

VariableCache& VariableSnapshot() {
    return RunState<Entry>().snapshot;
}

void AdjustTopLevelPages() {
    for (PageRecord& page : Tables().pages) {
        if (!page.handle) continue;
        if (IsTopLevelForm(page)) page.parent = kRootPage;
        const bool partnerHelper = page.formId == 0 && FormSetOf(page).guid == kPartnerHelperFormSetGuid;
        if (IsMainForm(page, form::kTabContainer) || IsMainForm(page, form::kUnlisted) || partnerHelper) {
            page.addedTopPage = false;
            page.notListed = true;
        }
    }
}

}  // namespace foyer
