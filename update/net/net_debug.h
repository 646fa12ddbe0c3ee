// What the network client writes about each step, through the platform's status-code service, whose listener decides
// where the text goes. No secret is ever written here.
#pragma once

#include "engine/format.h"
#include "uefi/status.h"

namespace foyer {

// Texts longer than this end in an overflow note.
inline constexpr size_t kNetDebugBufferSize = 2008;

// EFI_NOT_FOUND, and nothing written, without a status-code service.
EFI_STATUS NetDebugText(std::u16string_view text);

template <typename... Arguments>
EFI_STATUS NetDebugPrint(std::u16string_view format, const Arguments&... arguments) {
    return NetDebugText(Format(format, arguments...));
}

}  // namespace foyer
