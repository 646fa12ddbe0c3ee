#include "boot/options/key_options.h"
#include "engine/options/legacy_order.h"

// The variables that an operating system may write and the boot manager reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto option = foyer::ParseLoadOption(0, {data, size})) {
        option->devicePath.Nodes();
        option->BbsDeviceType();
    }
    foyer::ParseKeyOption({data, size});
    foyer::ParseLegacyDevOrder({data, size});
    return 0;
}
