#include "setupui/service_protocol.h"

#include "base/byte_writer.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "engine/forms/tables.h"
#include "engine/platform.h"
#include "engine/variables/save.h"
#include "foyer/setup_service.h"
#include "generated/strings.h"
#include "gui/widgets/controls/edit_box.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/dialogs/text_input.h"
#include "setupui/pages/profile_page.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

struct Service {
    EFI_HANDLE handle = nullptr;
    bool setupRuns = false;

    // What GetSetupTables last handed out.
    std::vector<VariableCacheEntry> cache;
    std::vector<uint8_t> variables;
};

Service& State() {
    static Service service;
    return service;
}

// Callers may change the bytes in place.
VariableCacheEntry CacheEntry(VariableNumber number) {
    const Bytes value = CurrentCache().Get(number);
    return {const_cast<uint8_t*>(value.data()), value.size()};
}

StoredVariable StoredForm(const VariableRecord& record) {
    StoredVariable stored = {
        .guid = record.guid,
        .attributes = record.attributes,
        .varStoreId = record.varStoreId,
        .flags = (record.neverWritten ? StoredVariable::kNeverWritten : 0) |
                 (record.cacheOnly ? StoredVariable::kCacheOnly : 0) |
                 (record.efiVarStore ? StoredVariable::kEfiVarStore : 0) |
                 (record.nameValue ? StoredVariable::kNameValue : 0),
        .varStoreInfo = record.varStoreInfo,
        .handle = reinterpret_cast<uintptr_t>(record.handle),
        .size = record.size,
    };
    StoreUtf16(AsMutableBytes(stored).subspan(offsetof(StoredVariable, name), sizeof stored.name), record.name);
    return stored;
}

std::vector<uint8_t> StoredVariableList() {
    const auto count = static_cast<uint32_t>(Tables().variables.size());
    ByteWriter list;
    list.U32(count);
    for (uint32_t number = 0; number < count; ++number) {
        list.U32((1 + count) * sizeof(uint32_t) + number * sizeof(StoredVariable));
    }
    for (const VariableRecord& record : Tables().variables) list.Write(StoredForm(record));
    return list.Take();
}

EFI_STATUS EFIAPI GetSetupTables(SetupTables* tables) {
    if (tables == nullptr) return EFI_INVALID_PARAMETER;
    Service& service = State();
    if (!service.setupRuns) return EFI_NOT_READY;
    service.cache.resize(Tables().variables.size());
    for (VariableNumber number = 0; number < service.cache.size(); ++number) service.cache[number] = CacheEntry(number);
    service.variables = StoredVariableList();
    *tables = {service.cache.data(), service.variables.data()};
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteSetupVariable(uint32_t number, const void* data, uint64_t size) {
    if (data == nullptr) return EFI_INVALID_PARAMETER;
    if (!State().setupRuns) return EFI_NOT_READY;
    return WriteVariableByIndex(number, {static_cast<const uint8_t*>(data), size});
}

void* EFIAPI ReadSetupVariable(uint32_t number, uint64_t* size) {
    const Buffer value = State().setupRuns ? ReadVariableByIndex(number) : Buffer();
    void* copy = value.empty() ? nullptr : CopyToPool(value).release();
    if (size != nullptr) *size = copy != nullptr ? value.size() : 0;
    return copy;
}

uint8_t EFIAPI ShowSetupMessage(const MessageBoxText* texts, BoxType type) {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (texts == nullptr || postManager == nullptr) return SetupServiceProtocol::kMessageFailed;
    const std::u16string title = HiiGetStringWithFallback(texts->strings, texts->titleToken).ValueOr({});
    const std::u16string message = HiiGetStringWithFallback(texts->strings, texts->textToken).ValueOr({});
    uint8_t answer = 0;
    const EFI_STATUS status = postManager->PostMessageBox(title.c_str(), message.c_str(), type, &answer);
    return EFI_ERROR(status) ? SetupServiceProtocol::kMessageFailed : answer;
}

EFI_STATUS EFIAPI FindVariable(const char16_t* name, const EFI_GUID* guid, void** data, uint64_t* size) {
    if (name == nullptr || guid == nullptr || data == nullptr) return EFI_INVALID_PARAMETER;
    const auto number = State().setupRuns ? FindVariableByName(name, *guid) : std::nullopt;
    if (!number) return EFI_NOT_FOUND;
    const VariableCacheEntry entry = CacheEntry(*number);
    *data = entry.data;
    if (size != nullptr) *size = entry.size;
    return EFI_SUCCESS;
}

uint64_t EFIAPI GetEditState() {
    return EditStepKeyFlags();
}

uint64_t EFIAPI Reserved() {
    return 0;
}

EFI_STATUS EFIAPI ShowTextInput(HiiHandle strings, uint16_t titleToken, uint16_t promptToken, char16_t* text,
                                size_t maxLength) {
    if (text == nullptr) return EFI_INVALID_PARAMETER;
    if (!State().setupRuns) return EFI_NOT_READY;
    return RunTextInput(strings, titleToken, promptToken, {text, maxLength + 1});
}

EFI_STATUS EFIAPI OpenUserProfilePage(ProfileSerializer serializer) {
    if (serializer == nullptr) return EFI_INVALID_PARAMETER;
    if (!State().setupRuns) return EFI_NOT_READY;
    if (RunUserProfilePage(serializer)) return EFI_SUCCESS;
    MessageBoxTokens(str::kProfileCannotOpen, str::kProfileNeedsDrive);
    return EFI_LOAD_ERROR;
}

EFI_STATUS EFIAPI LoadStandardDefaults() {
    if (!State().setupRuns) return EFI_NOT_READY;
    LoadDefaultValues(StandardDefaults());
    return EFI_SUCCESS;
}

constexpr SetupServiceProtocol kSetupServices = {
    GetSetupTables, WriteSetupVariable, ReadSetupVariable, ShowSetupMessage,    FindVariable,
    GetEditState,   Reserved,           ShowTextInput,     OpenUserProfilePage, LoadStandardDefaults,
};

}  // namespace

void InstallSetupServices() {
    Service& service = State();
    if (service.handle == nullptr && EFI_ERROR(InstallProtocol(service.handle, kSetupServices))) return;
    service.setupRuns = true;
    AtSetupEnd([] { State() = {.handle = State().handle}; });
    SignalProtocolNotify(kSetupServiceReadyGuid);
}

}  // namespace foyer
