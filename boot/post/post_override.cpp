#include <vector>

#include "base/protocol.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/post_manager.h"
#include "engine/console/graphics_screen.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/options/records.h"
#include "engine/post_state.h"

namespace foyer {
namespace {

// The override keeps the addresses that it is given, so what has no lasting one elsewhere has a copy here.
struct SharedState {
    // Our package's handle is only ever returned by value, so the override is given a copy kept here.
    HiiHandle strings = nullptr;
    // The engine keeps its languages in its own records; the override reads them in the shared layout.
    std::vector<LanguageInfo> languages;
    const LanguageInfo* languageArray = nullptr;
    size_t languageCount = 0;
    uint64_t reserved = 0;

    void Refresh() {
        strings = OwnHiiHandle();
        languages.clear();
        for (LanguageRecord& record : EngineLanguageList()) {
            languages.push_back(
                {record.code.c_str(), record.wideCode.c_str(), record.name.c_str(), LanguageNameToken(record)});
        }
        languageArray = languages.data();
        languageCount = languages.size();
    }
};

SharedState shared;
PostManagerOverrideProtocol* known = nullptr;

}  // namespace

PostManagerOverrideProtocol* ConnectPostManagerOverride() {
    if (!known) known = LocateProtocol<PostManagerOverrideProtocol>();
    if (!known) return nullptr;
    PostManagerOverrideProtocol* provider = known;
    const auto share = [provider](EngineStateId id, void* pointer, void* value) {
        return provider->SetEngineState(id, true, pointer, value);
    };
    shared.Refresh();
    share(EngineStateId::HiiHandle, &shared.strings, nullptr);
    share(EngineStateId::Languages, &shared.languageArray, &shared.languageCount);
    share(EngineStateId::GraphicsOutput, &ConsoleGraphicsOutput(), nullptr);
    share(EngineStateId::PostState, nullptr, &Post().state);
    share(EngineStateId::LogoDisplayed, nullptr, &Post().logoDisplayed);
    share(EngineStateId::Reserved, nullptr, &shared.reserved);
    share(EngineStateId::BootDisabledMarker, nullptr, &BootOptions().disabledMarker);
    share(EngineStateId::DriverDisabledMarker, nullptr, &DriverOptions().disabledMarker);
    share(EngineStateId::BootGraphicsTable, &InstalledBootGraphics().table, nullptr);
    const EFI_STATUS status = share(EngineStateId::BootGraphicsKey, nullptr, &InstalledBootGraphics().key);
    provider->Initialise(ImageHandle(), &SystemTable());
    return EFI_ERROR(status) ? nullptr : provider;
}

}  // namespace foyer
