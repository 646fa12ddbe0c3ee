#include "boot/options/boot_popup.h"

#include "base/protocol.h"
#include "base/variable.h"
#include "boot/options/launch.h"
#include "boot/ports.h"
#include "engine/console/shadow_screen.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"

namespace foyer {
namespace {

BootPopupList popup;

// The entries' names that the text popup has added to the driver's strings. A string can never be removed, so each
// later popup gives an entry the token that it had before.
std::vector<uint16_t> menuNameTokens;

bool IsEnabled(size_t entry) {
    return !IsBootEntryDisabled(entry, EntryOrder::Records);
}

uint16_t MenuToken(const BootPopupItem& item) {
    if (!IsEnabled(item.entry) || (!item.name && kHideHiddenOptions)) return PostMenuItem::kHiddenToken;
    const std::u16string text = item.name.value_or(u" ");
    if (item.entry >= menuNameTokens.size()) menuNameTokens.resize(item.entry + 1, kNoString);
    uint16_t& token = menuNameTokens[item.entry];
    if (token == kNoString) {
        token = NewStringAllLanguages(kOwnStrings, text);
    } else if (LookupHiiString(kOwnStrings, token) != text) {
        token = UpdateStringAllLanguages(kOwnStrings, token, text);
    }
    return token;
}

// One for each boot entry, in record order.
std::vector<BootPopupItem> BootEntryItems(size_t count) {
    std::vector<BootPopupItem> items;
    for (size_t entry = 0; entry < count; ++entry) items.push_back({BootEntryName(entry, EntryOrder::Records), entry});
    return items;
}

}  // namespace

BootPopupList& BootPopup() {
    return popup;
}

EFI_STATUS BuildBootPopupList() {
    SignalSetupEntry();
    const auto count = static_cast<uint16_t>(CountBootEntries());
    WriteVariable(u"BootNowCount", kBootNowCountGuid, kVolatileBootOnly, AsBytes(count));
    RETURN_IF_ERROR(ReloadVariableCache(&StandardDefaults()));
    SetConsoleSize(kLargestGrid);

    popup = {.items = BootEntryItems(count)};
    return EFI_SUCCESS;
}

void BootPopupSelection() {
    if (Post().enterSetupRequested) return;
    BootEntryByIndex(popup.chosenEntry);
    for (size_t entry = 0; entry < CountBootEntries(); ++entry) {
        if (entry != popup.chosenEntry && IsEnabled(entry)) BootEntryByIndex(entry);
    }
}

void MarkBootPopupCalled() {
    constexpr char16_t kPopupCalledName[] = u"BbsPopupCalled";
    constexpr uint32_t kPopupCalled = 0x55AA55AA;
    WriteVariable(kPopupCalledName, kSetupVariableGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(kPopupCalled));
    BootPopupSelection();
}

void ChooseBootDevice(const PostManagerProtocol& postManager, std::span<const BootPopupItem> items) {
    std::vector<PostMenuItem> menu;
    for (const BootPopupItem& item : items) menu.push_back({.token = MenuToken(item)});
    menu.push_back({.token = str::kEnterSetup});

    uint16_t choice = 0;
    const EFI_STATUS status = postManager.PostMenu(OwnHiiHandle(), str::kSelectBootDevice, str::kBootPopupHelp,
                                                   menu.data(), static_cast<uint16_t>(menu.size()), &choice);
    popup.chosenEntry = 0;
    // The graphical menu answers EFI_UNSUPPORTED when left without a choice, a cancel like the text menu's Escape.
    if (status == EFI_ABORTED || status == EFI_UNSUPPORTED) HookProceedToBoot();
    if (!EFI_ERROR(status) && choice < items.size()) popup.chosenEntry = items[choice].entry;
    if (!EFI_ERROR(status) && choice == items.size()) Post().enterSetupRequested = true;
}

EFI_STATUS ShowBootPopupMenu() {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (postManager == nullptr) return EFI_NOT_FOUND;
    ClearTextScreen();
    SelectTextScreenLayout();
    ChooseBootDevice(*postManager, BootEntryItems(CountBootEntries()));
    return ClearBootFlow();
}

}  // namespace foyer
