/*
 * Parses the input as a setup section and, if that succeeds, parses the section's forms from the
 * same bytes.
 */
#include <tuple>

#include "engine/forms/setup_section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const foyer::Bytes bytes{data, size};
    if (const auto section = foyer::ParseSetupSection(bytes)) std::ignore = foyer::ParseSectionForms(bytes, *section);
    return 0;
}
