/*
 * Runs one input through the header parser, the block writer and the name/value readers of
 * configuration strings.
 */
#include <tuple>

#include "engine/hii/config_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer;
    // Each byte becomes one UTF-16 unit, so no unit is above 0xFF.
    const std::u16string text(data, data + size);
    std::vector<uint8_t> block(16);
    // A header longer than its own text breaks a promise without touching bad memory, so it has to
    // trap here.
    if (ParseConfigHeader(text).length > text.size()) __builtin_trap();
    ApplyConfigBlocks(text, block);
    ApplyConfigBlocks(text, block, 4, OutsideBlocks::Ignore);
    for (const size_t width : {4, 20}) std::ignore = NameValueToBuffer(text, u"A", width);
    WithoutConfigValues(text);
    return 0;
}
