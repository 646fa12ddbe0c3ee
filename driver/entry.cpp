#include "driver/entry.h"

#include <algorithm>

#include "base/protocol.h"
#include "base/result.h"
#include "base/scope_exit.h"
#include "boot/post/post_manager.h"
#include "boot/post/power_on_screen.h"
#include "engine/browser/form_browser.h"
#include "engine/console/shadow_screen.h"
#include "engine/forms/tables.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "foyer/post_status.h"

namespace foyer {
namespace {

// Callers take the first form browser that they find, so the platform's has to go. Returns it, or null.
const EFI_FORM_BROWSER2_PROTOCOL* RemoveFormBrowserInstance() {
    const std::vector<EFI_HANDLE> handles = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
    if (handles.empty()) return nullptr;
    const auto* browser = HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front());
    return browser && !EFI_ERROR(UninstallProtocol(handles.front(), *browser)) ? browser : nullptr;
}

// The power-on screen comes from the console notifications, so they are armed even when the post manager is not.
EFI_STATUS OfferServices() {
    EFI_HANDLE handle = nullptr;
    const bool offered = !EFI_ERROR(InstallProtocol(handle, PostManager()));
    const EFI_FORM_BROWSER2_PROTOCOL* platformBrowser = offered ? RemoveFormBrowserInstance() : nullptr;
    if (offered) {
        // The machine boots without these two, so they may fail.
        InstallProtocol(handle, FormBrowser());
        InstallProtocol(handle, LogoInvalidate());
    }

    // Last, because the power-on screen may come up before this returns.
    const EFI_STATUS status = RegisterConsoleNotifies();
    if (EFI_ERROR(status) && offered) {
        UninstallProtocol(handle, LogoInvalidate());
        UninstallProtocol(handle, FormBrowser());
        UninstallProtocol(handle, PostManager());
        if (platformBrowser) InstallProtocol(*platformBrowser);
    }
    return status;
}

// Takes back the instances of a protocol that have appeared on other handles than the `earlier` ones.
void WithdrawNewInstances(const EFI_GUID& protocol, const std::vector<EFI_HANDLE>& earlier) {
    for (const EFI_HANDLE handle : LocateHandles(protocol)) {
        if (std::ranges::count(earlier, handle) != 0) continue;
        UninstallInterface(handle, protocol, HandleInterface(handle, protocol));
    }
}

}  // namespace

EFI_STATUS SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    BindFirmware(image, system);
    RegisterOwnStrings();
    ScopeExit dropStrings(UnregisterOwnStrings);
    RETURN_IF_ERROR(LocateHiiProtocols());
    CreateShadowScreens();
    if (const EFI_STATUS status = LoadSetupDataSection(image); EFI_ERROR(status)) return ReleaseEngineResources(status);
    // The firmware unloads an image whose entry fails: what was made of the section goes with it.
    ScopeExit dropSection([] {
        ReleaseEngineResources();
        UnmapFormTables();
    });
    RETURN_IF_ERROR(ReloadVariableCache());

    const std::vector<EFI_HANDLE> othersPostStatus = LocateHandles(PostStatusProtocol::kGuid);
    HookDriverEntry();
    ScopeExit dropPostStatus([&] { WithdrawNewInstances(PostStatusProtocol::kGuid, othersPostStatus); });
    Post().state = PostState::DriverStarted;
    RETURN_IF_ERROR(OfferServices());

    dropPostStatus.Dismiss();
    dropSection.Dismiss();
    dropStrings.Dismiss();
    return EFI_SUCCESS;
}

}  // namespace foyer
