/*
 * Widens the input to UTF-16 and gives it to the row colour parser, then to the combo tag parser
 * as the third option after two empty ones.
 */
#include "base/text.h"
#include "gui/widgets/controls/option_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string options[] = {u"", u"", foyer::Widen({reinterpret_cast<const char*>(data), size})};
    foyer::ParseRowColourMarkup(options[2]);
    foyer::ParseComboTag(options);
    return 0;
}
