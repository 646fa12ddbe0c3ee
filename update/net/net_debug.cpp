#include "update/net/net_debug.h"

#include <cstring>

#include "base/protocol.h"
#include "base/text.h"
#include "uefi/status_code.h"

namespace foyer {
namespace {

constexpr std::string_view kOverflowNote = "... DEBUG BUFFER OVERFLOW!!!\n";
constexpr EFI_STATUS_CODE_VALUE kNetDebugValue = 0x03000000;

}  // namespace

EFI_STATUS NetDebugText(std::u16string_view text) {
    auto* service = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>();
    if (service == nullptr) return EFI_NOT_FOUND;
    EFI_STATUS_CODE_STRING_DATA record{.DataHeader = {.HeaderSize = sizeof(EFI_STATUS_CODE_DATA),
                                                      .Size = sizeof(EFI_STATUS_CODE_DATA),
                                                      .Type = EFI_STATUS_CODE_STRING_DATA::kGuid},
                                       .StringType = EfiStringAscii};
    char buffer[kNetDebugBufferSize] = {};
    const std::string narrow = Narrow(text);
    const size_t length = std::min(narrow.size(), sizeof(buffer) - 1);
    std::memcpy(buffer, narrow.data(), length);
    if (length >= sizeof(buffer) - 1) {
        // The note and its terminator take the buffer's last bytes.
        std::memcpy(buffer + sizeof(buffer) - kOverflowNote.size() - 1, kOverflowNote.data(), kOverflowNote.size());
        buffer[sizeof(buffer) - 1] = '\0';
    }
    record.String.Ascii = buffer;
    return service->ReportStatusCode(EFI_DEBUG_CODE, kNetDebugValue, 0, nullptr, &record.DataHeader);
}

std::u16string NetDebugHex(std::u16string_view label, Bytes bytes, std::u16string_view byteFormat) {
    std::u16string text(label);
    for (const uint8_t byte : bytes) text += Format(byteFormat, byte);
    return text + u"\n";
}

void NetDebugFlush(NetDebugLog& log) {
    for (const std::u16string& text : log.Take()) NetDebugText(text);
}

}  // namespace foyer
