// Looks at the dispatched driver from outside: its protocols, and its strings in the firmware's own HII database.
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "foyer/post_manager.h"
#include "generated/strings.h"
#include "uefi/hii.h"

using namespace foyer;

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    const auto handles = LocateHandles(PostManagerProtocol::kGuid);
    if (handles.empty()) return EFI_NOT_FOUND;
    const bool ours = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid) == handles;
    board::Log("probe: the form browser is %s", ours ? "the driver's" : "another");

    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    std::vector<EFI_HII_HANDLE> lists(256);
    size_t size = AsBytes(lists).size();
    database->ListPackageLists(database, EFI_HII_PACKAGE_STRINGS, nullptr, &size, lists.data());
    lists.resize(size / sizeof(EFI_HII_HANDLE));

    // The driver's list is the newest.
    char16_t text[64] = {};
    size = sizeof text;
    strings->GetString(strings, "en-US", lists.back(), str::kExitWithoutSaving, text, &size, nullptr);
    board::Log("probe: text '%s'", Narrow(text).c_str());
    return EFI_SUCCESS;
}
