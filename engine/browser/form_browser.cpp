#include "engine/browser/form_browser.h"

#include "base/event.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "engine/browser/action_request.h"
#include "engine/browser/driver_call.h"
#include "engine/forms/form_set.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/config_string.h"
#include "engine/hii/protocols.h"
#include "engine/options/legacy_order.h"
#include "engine/ports.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "foyer/post_manager.h"
#include "uefi/console.h"

namespace foyer {
namespace {

// The routing protocol wants a header in front of every request, but does not look at what it says.
constexpr std::u16string_view kPlaceholderHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

void RefuseNestedSendForm() {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (!postManager) return;
    uint8_t button = 0;
    postManager->PostMessageBox(u"SendForm Unsupported", u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                                BoxType::Ok, &button);
}

EFI_STATUS ShowFormSets(std::span<const EFI_HII_HANDLE> handles, const EFI_GUID* formSet) {
    EnsurePostScreen();
    FormSetFilter filter;
    if (formSet) filter.formSet = *formSet;
    for (const EFI_HII_HANDLE handle : handles) {
        if (handle && ExportFormsPackage(handle)) filter.handles.push_back(handle);
    }
    if (filter.handles.empty()) return EFI_NOT_FOUND;
    SetFormSetFilter(std::move(filter));
    const ScopeExit clearFilter([] { SetFormSetFilter(std::nullopt); });
    if (!CurrentCache().IsLoaded()) ReloadVariableCache();

    // Setup waits for events. The caller gets its own level back: it must not return to it lower than it called.
    const TplGuard applicationLevel(TPL_APPLICATION);
    SetTitleAndVersionStrings();
    if (auto* keyboard = SystemTable().ConIn) keyboard->Reset(keyboard, false);
    StopPostKeyTimer();
    const ScopedValue keepRequest(Post().enterSetupRequested, Post().enterSetupRequested);
    return EnterGraphicalSetup();
}

EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL*, const EFI_HII_HANDLE* handles, size_t handleCount,
                           const EFI_GUID* formSet, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                           EFI_BROWSER_ACTION_REQUEST* actionRequest) {
    if (Post().inSetup || TextSetupPage()) {
        RefuseNestedSendForm();
        return EFI_UNSUPPORTED;
    }
    const EFI_STATUS status =
        handles && handleCount != 0 ? ShowFormSets({handles, handleCount}, formSet) : EFI_INVALID_PARAMETER;
    if (TakeResetRequest() && actionRequest) *actionRequest = EFI_BROWSER_ACTION_REQUEST_RESET;
    return status;
}

// Two package lists may declare the same store. The one whose callback is running has the first claim.
std::optional<VariableNumber> FindBrowserVariable(const EFI_GUID* guid, const char16_t* name) {
    const auto context = CurrentCallbackContext();
    if (!guid) return context && context->variable < VariableCount() ? std::optional(context->variable) : std::nullopt;
    std::optional<VariableNumber> found;
    for (VariableNumber number = 0; name && number < VariableCount(); ++number) {
        const VariableRecord& record = *GetVariableRecord(number);
        if (record.efiVarStore || record.nameValue || record.guid != *guid || record.name != name) continue;
        if (context && record.handle == context->forms) return number;
        found = number;
    }
    return found;
}

Result<PoolPtr<char16_t>> BlockToConfig(const std::u16string& request, Bytes block) {
    const char16_t* progress = nullptr;
    char16_t* response = nullptr;
    auto* routing = HiiConfigRouting();
    if (!routing) return Error(EFI_NOT_FOUND);
    RETURN_IF_ERROR(routing->BlockToConfig(routing, request.c_str(), block.data(), block.size(), &response, &progress));
    if (!response) return Error(EFI_DEVICE_ERROR);
    return PoolPtr<char16_t>(response);
}

EFI_STATUS BlockToConfigResult(VariableNumber number, Bytes value, size_t& size, char16_t* results) {
    const auto header = GetVariableConfigHeader(number);
    RETURN_IF_ERROR(header.Status());
    const auto response = BlockToConfig(AppendOffsetWidth(*header, 0, GetVariableRecord(number)->size), value);
    RETURN_IF_ERROR(response.Status());
    const std::u16string_view text = response->get();
    if (text.size() <= header->size()) return EFI_DEVICE_ERROR;

    const std::u16string_view blocks = text.substr(header->size() + 1);
    const size_t needed = (blocks.size() + 1) * sizeof(char16_t);
    if (std::exchange(size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
    results[blocks.copy(results, blocks.size())] = u'\0';
    return EFI_SUCCESS;
}

// The caller's text ends at its terminator or at the size that it gives, whichever comes first. Every block goes to
// its own offset, so a driver may hand back only the bytes that it changed.
EFI_STATUS StoreValue(VariableNumber number, Buffer value, const char16_t* results, size_t size) {
    if (!results) return EFI_INVALID_PARAMETER;
    const std::u16string_view given(results, size / sizeof(char16_t));
    RETURN_IF_ERROR(ApplyConfigBlocks(given.substr(0, given.find(u'\0')), value));
    if (number == var::kLegacyDevOrder && !CurrentBbsGroup()) return EFI_SUCCESS;
    return ReplaceCachedValue(number, std::move(value));
}

EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL*, size_t* size, char16_t* results, bool retrieve,
                                  const EFI_GUID* guid, const char16_t* name) {
    if (!CallbackInProgress()) return EFI_UNSUPPORTED;
    if (!size || (*size != 0 && !results)) return EFI_INVALID_PARAMETER;
    const auto number = FindBrowserVariable(guid, name);
    if (!number) return EFI_NOT_FOUND;
    const VariableRecord& record = *GetVariableRecord(*number);
    if (record.efiVarStore) return EFI_INVALID_PARAMETER;

    auto value = Buffer::CopyOf(CurrentCache().Get(*number));
    if (!value || value->empty()) return value.Status();
    if (record.nameValue) return EFI_UNSUPPORTED;
    // A short value reads as zeros past its end, as everywhere else; the request covers the record's whole size.
    if (value->size() < record.size && !var::IsConverted(*number)) RETURN_IF_ERROR(value->Resize(record.size));
    return retrieve ? BlockToConfigResult(*number, *value, *size, results)
                    : StoreValue(*number, *std::move(value), results, *size);
}

}  // namespace

const EFI_FORM_BROWSER2_PROTOCOL& FormBrowser() {
    static EFI_FORM_BROWSER2_PROTOCOL protocol{SendForm, BrowserCallback};
    return protocol;
}

EFI_STATUS SetBrowserData(Bytes data, const EFI_GUID& vendor, const char16_t* name) {
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    if (!browser) return EFI_NOT_FOUND;
    // Ask which ranges the browser holds, and answer the same ranges from the data.
    const auto current = QueryBuffer([&](uint8_t* text, size_t* size) {
        return browser->BrowserCallback(browser, size, reinterpret_cast<char16_t*>(text), true, &vendor, name);
    });
    if (!current || current->empty()) return current.Status();
    const auto answer =
        BlockToConfig(std::u16string(kPlaceholderHeader) + WithoutConfigValues(Utf16In(*current)), data);
    RETURN_IF_ERROR(answer.Status());
    size_t size = (std::u16string_view(answer->get()).size() + 1) * sizeof(char16_t);
    return browser->BrowserCallback(browser, &size, answer->get(), false, &vendor, name);
}

}  // namespace foyer
