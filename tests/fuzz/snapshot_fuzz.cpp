/*
 * Parses the input as a snapshot and packs whatever entries the parser accepted again.
 */
#include <tuple>

#include "engine/variables/snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto entries = foyer::ParseSnapshot({data, size})) std::ignore = foyer::PackSnapshot(*entries);
    return 0;
}
