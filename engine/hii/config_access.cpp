/*
 * Serves HII configuration requests directly from UEFI variables. Both directions take the
 * variable's name and GUID from the request's header and leave the conversion between text and
 * bytes to the routing protocol. Extraction reads the variable and turns it into text; routing
 * reads it, merges the new values over it and writes the whole block back.
 */
#include "engine/hii/config_access.h"

#include "base/device_path.h"
#include "base/variable.h"
#include "engine/hii/config_string.h"
#include "engine/hii/protocols.h"

namespace foyer {
namespace {

EFI_STATUS EFIAPI SetupExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                     const char16_t** progress, char16_t** results) {
    // Set before the other checks, so that a caller whose request is refused early still finds a
    // defined position.
    if (progress) *progress = request;
    if (!request || !progress || !results) return EFI_INVALID_PARAMETER;
    const std::u16string_view text = request;
    const ConfigHeader header = ParseConfigHeader(text);
    const std::u16string_view ranges = text.substr(header.length);
    if (!header.valid || !(ranges.empty() || ranges.starts_with(u"&OFFSET="))) {
        *progress = ranges.data();
        return EFI_INVALID_PARAMETER;
    }
    const auto value = ReadVariable(header.name.c_str(), header.guid);
    RETURN_IF_ERROR(value.Status());

    EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = HiiConfigRouting();
    if (!routing) return EFI_NOT_FOUND;
    if (!ranges.empty())
        return routing->BlockToConfig(routing, request, value->data(), value->size(), results, progress);
    // A bare header asks for the whole variable: one of 16 bytes gets offset 0 and width 16.
    // BlockToConfig() leaves progress pointing into this local string, which is gone on return, so
    // it is then moved to the end of the caller's own request.
    const std::u16string whole = AppendOffsetWidth(request, 0, value->size());
    const EFI_STATUS status =
        routing->BlockToConfig(routing, whole.c_str(), value->data(), value->size(), results, progress);
    *progress = request + text.size();
    return status;
}

// Lengthens the block where the configuration reaches past its end.
EFI_STATUS MergeConfiguration(const char16_t* configuration, Buffer& block, const char16_t** progress) {
    EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = HiiConfigRouting();
    if (!routing) return EFI_NOT_FOUND;
    // Goes in as the block's length and comes back, when the block is too short, as the length
    // needed. With 8 bytes stored and a configuration that reaches to 12, the block grows to 12
    // and the second call does the merge.
    size_t size = block.size();
    const EFI_STATUS status = routing->ConfigToBlock(routing, configuration, block.data(), &size, progress);
    // Versions of the standard differ in the error for a short block; all of them report the size needed.
    if (!EFI_ERROR(status) || size <= block.size()) return status;
    RETURN_IF_ERROR(block.Resize(size));
    return routing->ConfigToBlock(routing, configuration, block.data(), &size, progress);
}

EFI_STATUS EFIAPI SetupRouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                                   const char16_t** progress) {
    if (progress) *progress = configuration;
    if (!configuration || !progress) return EFI_INVALID_PARAMETER;
    const ConfigHeader header = ParseConfigHeader(configuration);
    if (!header.valid) {
        *progress = configuration + header.length;
        return EFI_INVALID_PARAMETER;
    }
    // The path only decides whether the configuration is accepted; it plays no part in choosing
    // the variable.
    const auto path = DevicePath::Parse(header.devicePath);
    if (!path || !path->Locate(EFI_DEVICE_PATH_PROTOCOL::kGuid)) return EFI_NOT_FOUND;

    uint32_t attributes = kStoredBootOnly;
    auto stored = ReadVariable(header.name.c_str(), header.guid, &attributes);
    // A missing variable is no error, as the block then starts empty. Any other failure has to
    // stop here: merging into an empty block would overwrite stored bytes that the configuration
    // does not mention.
    if (stored.Status() != EFI_NOT_FOUND) RETURN_IF_ERROR(stored.Status());
    // An existing variable is written back with the attributes it was read with, since UEFI
    // refuses a write that changes them. After a failed read the default is set again, whatever
    // the read left there.
    if (!stored) attributes = kStoredBootOnly;
    Buffer block = std::move(stored).ValueOr({});
    RETURN_IF_ERROR(MergeConfiguration(configuration, block, progress));
    // A write that storage refused is no success to report to the caller.
    return WriteVariable(header.name.c_str(), header.guid, attributes, block);
}

EFI_STATUS EFIAPI NoCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, uint8_t,
                             EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
    return EFI_UNSUPPORTED;
}

}  // namespace

// One static object serves all callers, so its address stays valid for as long as the image is
// loaded.
EFI_HII_CONFIG_ACCESS_PROTOCOL& SetupHiiConfigAccess() {
    static EFI_HII_CONFIG_ACCESS_PROTOCOL protocol{SetupExtractConfig, SetupRouteConfig, NoCallback};
    return protocol;
}

}  // namespace foyer
