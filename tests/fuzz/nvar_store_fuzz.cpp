#include <tuple>

#include "base/buffer.h"
#include "engine/variables/nvar_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The copy reads every byte of the view that comes back.
    if (const auto value = foyer::ReadNvarData(foyer::OpenNvarStore({data, size}), u"A", {}))
        std::ignore = foyer::Buffer::CopyOf(*value);
    return 0;
}
