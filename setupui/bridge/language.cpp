#include "setupui/bridge/language.h"

#include "base/text.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/overlay.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

struct EntryLanguage {
    std::string code;
};

void SwitchLanguage(const std::string& code) {
    if (code.empty() || code == CurrentLanguageCode()) return;
    SetCurrentLanguageCode(code);
    ReloadPageModels();
    if (ModelNode* page = ShownPage()) RefreshModelTree(*page);
}

}  // namespace

void AdoptCachedLanguage() {
    SwitchLanguage(AsciiIn(CurrentCache().Get(var::kLanguage)));
}

void RememberEntryLanguage() {
    RunState<EntryLanguage>().code = CurrentLanguageCode();
}

void RestoreEntryLanguage() {
    DismissOverlay();
    SwitchLanguage(RunState<EntryLanguage>().code);
}

}  // namespace foyer
