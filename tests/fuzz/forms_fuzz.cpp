// The input is a forms package without its header.
#include "tests/support/forms_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    foyer::test::ifr::Ops formSet;
    formSet.bytes.assign(data, data + size);
    foyer::test::ExerciseFormSet(formSet);
    return 0;
}
