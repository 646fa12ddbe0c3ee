#include "engine/hii/config_routing.h"

#include "base/device_path.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "engine/browser/driver_call.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_string.h"
#include "engine/hii/protocols.h"

namespace foyer {
namespace {

// A network adapter's own settings, which its driver stores itself and which must not be written back to it.
constexpr char16_t kUndiVariableName[] = u"UndiNVData";
constexpr EFI_GUID kUndiVariableGuid = "7E42B9D5-C318-4F06-A59B-2D84E61F70C3"_guid;

Result<EFI_HANDLE> DriverOf(EFI_HII_HANDLE forms) {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (!forms || !database) return Error(EFI_NOT_FOUND);
    EFI_HANDLE driver = nullptr;
    RETURN_IF_ERROR(database->GetPackageListHandle(database, forms, &driver));
    return driver;
}

// The routing protocol and a driver's access protocol answer requests alike.
template <typename Protocol>
Result<PoolPtr<char16_t>> Extract(Protocol* protocol, const std::u16string& request, bool nameValue) {
    if (!protocol) return Error(EFI_NOT_FOUND);
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    RETURN_IF_ERROR(protocol->ExtractConfig(protocol, request.c_str(), &progress, &results));
    PoolPtr<char16_t> response(results);
    if (!results) return Error(EFI_NOT_FOUND);
    RETURN_IF_ERROR(CheckConfigResponse(results, nameValue));
    return response;
}

Result<Buffer> ExtractNameValue(const VariableRecord& record, const std::u16string& header, size_t width) {
    const auto access = FindConfigAccess(record.handle);
    RETURN_IF_ERROR(access.Status());
    const auto response = Extract(*access, header + u'&' + record.name, true);
    RETURN_IF_ERROR(response.Status());
    return NameValueToBuffer(response->get(), record.name, width);
}

Result<Buffer> ExtractRange(const std::u16string& header, size_t offset, size_t width) {
    const auto response = Extract(HiiConfigRouting(), AppendOffsetWidth(header, offset, width), false);
    RETURN_IF_ERROR(response.Status());
    auto value = Buffer::Allocate(width);
    RETURN_IF_ERROR(value.Status());
    // Each block goes to its own offset. Some drivers answer with their whole store, whatever was asked for: what lies
    // outside the range asked for is passed over.
    RETURN_IF_ERROR(ApplyConfigBlocks(response->get(), *value, offset, OutsideBlocks::Ignore));
    return value;
}

// A driver may answer to another name for a buffer store than the one its form declares. Asked for all that it holds,
// it names the store itself; that name serves when it is the only other one under the store's GUID. It is asked once
// for each store, as its answer is not going to change.
bool LearnDriversName(VariableNumber number) {
    VariableRecord& record = *GetVariableRecord(number);
    if (record.nameValue || std::exchange(record.driversNameSought, true)) return false;
    const auto access = FindConfigAccess(record.handle);
    if (!access) return false;
    const DriverCall call(CallbackContext{record.handle, number});
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    if (EFI_ERROR((*access)->ExtractConfig(*access, nullptr, &progress, &results))) return false;
    const PoolPtr<char16_t> response(results);
    if (!results) return false;

    std::optional<std::u16string> other;
    for (const ConfigHeader& header : ParseConfigHeaders(results)) {
        if (header.guid != record.guid || header.name == record.name || header.name == other) continue;
        if (other) return false;  // which of them is meant, nothing says
        other = header.name;
    }
    if (!other) return false;
    record.driversName = *std::move(other);
    return true;
}

}  // namespace

Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindConfigAccess(EFI_HII_HANDLE forms) {
    const auto driver = DriverOf(forms);
    RETURN_IF_ERROR(driver.Status());
    auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver);
    if (!access) return Error(EFI_UNSUPPORTED);
    return access;
}

Result<std::u16string> GetVariableConfigHeader(VariableNumber number) {
    const VariableRecord* record = GetVariableRecord(number);
    if (!record) return Error(EFI_INVALID_PARAMETER);
    const auto driver = DriverOf(record->handle);
    RETURN_IF_ERROR(driver.Status());
    if (!HandleHasProtocol(*driver, EFI_DEVICE_PATH_PROTOCOL::kGuid)) return Error(EFI_UNSUPPORTED);
    const std::u16string& name = record->driversName.empty() ? record->name : record->driversName;
    return BuildConfigHeader(record->guid, name, DevicePath::Of(*driver).View());
}

Result<Buffer> ExtractVariableConfig(VariableNumber number, size_t offset, size_t width) {
    const auto extract = [&]() -> Result<Buffer> {
        const auto header = GetVariableConfigHeader(number);
        RETURN_IF_ERROR(header.Status());
        const VariableRecord& record = *GetVariableRecord(number);
        const DriverCall call(CallbackContext{record.handle, number});
        return record.nameValue ? ExtractNameValue(record, *header, width) : ExtractRange(*header, offset, width);
    };
    auto value = extract();
    if (value.Status() == EFI_NOT_FOUND && LearnDriversName(number)) value = extract();
    return value;
}

EFI_STATUS RouteVariableConfig(VariableNumber number, Bytes data) {
    const VariableRecord* record = GetVariableRecord(number);
    if (record && record->name == kUndiVariableName && record->guid == kUndiVariableGuid) return EFI_SUCCESS;
    const auto route = [&]() -> EFI_STATUS {
        auto text = GetVariableConfigHeader(number);
        RETURN_IF_ERROR(text.Status());
        if (record->nameValue) {
            *text += u'&' + record->name + u'=' + ValueToConfigHex(data) + u'&';
        } else {
            *text = AppendOffsetWidth(*text, 0, data.size()) + u"&VALUE=" + BufferToHexText(data);
        }
        const DriverCall call(CallbackContext{record->handle, number});
        const char16_t* progress = nullptr;
        auto* routing = HiiConfigRouting();
        return routing ? routing->RouteConfig(routing, text->c_str(), &progress) : EFI_NOT_FOUND;
    };
    const EFI_STATUS status = route();
    return status == EFI_NOT_FOUND && LearnDriversName(number) ? route() : status;
}

}  // namespace foyer
