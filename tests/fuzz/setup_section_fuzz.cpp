#include <tuple>

#include "engine/forms/setup_section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ignore = foyer::ParseSetupSection({data, size});
    return 0;
}
