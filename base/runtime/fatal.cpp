#include "base/runtime/fatal.h"

#include <initializer_list>

#include "base/firmware.h"
#include "base/hardware.h"
#include "uefi/console.h"

namespace foyer {

void Fatal(const char16_t* reason) {
    if (auto* console = SystemTable().ConOut) {
        for (const char16_t* text : {u"\r\nFirmware setup halted: ", reason, u"\r\n"})
            console->OutputString(console, text);
    }
    HaltMachine();
}

}  // namespace foyer
