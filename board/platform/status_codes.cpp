#include "board/platform/status_codes.h"

#include <string_view>

#include "base/protocol.h"
#include "board/log.h"
#include "uefi/status_code.h"

namespace foyer::board {
namespace {

constexpr EFI_STATUS_CODE_TYPE kStatusCodeTypeMask = 0xFF;

// A debug text, as a line of the log without its own line feed.
void LogText(const EFI_STATUS_CODE_STRING_DATA& data) {
    std::string_view text = data.String.Ascii != nullptr ? data.String.Ascii : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    Log("debug: %.*s", static_cast<int>(text.size()), text.data());
}

EFI_STATUS EFIAPI ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t, const EFI_GUID*,
                                   const EFI_STATUS_CODE_DATA* data) {
    if ((type & kStatusCodeTypeMask) == EFI_DEBUG_CODE && data != nullptr &&
        data->Type == EFI_STATUS_CODE_STRING_DATA::kGuid) {
        const auto& text = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
        if (text.StringType == EfiStringAscii) {
            LogText(text);
            return EFI_SUCCESS;
        }
    }
    Log("status 0x%08X 0x%08X", type, value);
    return EFI_SUCCESS;
}

EFI_STATUS_CODE_PROTOCOL protocol = {ReportStatusCode};

}  // namespace

EFI_STATUS InstallStatusCodeLog() {
    // The platform's own drivers keep the instance that they have already found.
    for (EFI_HANDLE handle : LocateHandles(protocol.kGuid)) {
        UninstallProtocol(handle, *HandleProtocol<EFI_STATUS_CODE_PROTOCOL>(handle));
    }
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
