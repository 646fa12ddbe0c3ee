// An operating system's loader that says what it was given, and returns.
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/log.h"
#include "uefi/loaded_image.h"

using namespace foyer;

// Logs the number of the current boot option and the image's load options as text, then returns
// EFI_ABORTED, so its caller sees a started image that failed.
extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    const auto& loaded = *HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
    const std::string data = AsciiIn({static_cast<const uint8_t*>(loaded.LoadOptions), loaded.LoadOptionsSize});
    // 65535 in the log means that BootCurrent could not be read.
    const uint16_t current = ReadVariableAs<uint16_t>(u"BootCurrent", EFI_GLOBAL_VARIABLE_GUID).ValueOr(UINT16_MAX);
    board::Log("loader: option %u data '%s'", current, data.c_str());
    return EFI_ABORTED;
}
