// The input is an expression, which is put everywhere that one can stand.
#include "tests/support/forms_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer::test;
    using namespace foyer::test::ifr;
    Ops input;
    input.bytes.assign(data, data + size);
    // The input stands as a rule's body, a suppress condition, a numeric's default, the expression
    // after its read opcode, and a string's inconsistency check.
    const Ops contents = {
        Scoped(Op(EFI_IFR_RULE_OP, uint8_t{1}), input),
        SuppressIf(input, Numeric({.id = 1}, {DefaultExpression(0, input), Op(EFI_IFR_READ_OP), input})),
        String({.id = 2, .offset = 2}, 4, InconsistentIf(3, input)),
    };
    // The questions need a form and storage around them: form 1 here, and a 16-byte variable store
    // in the form set.
    const Ops form = Scoped(Op(EFI_IFR_FORM_MAP_OP, uint16_t{1}, uint16_t{0}, EFI_HII_STANDARD_FORM_GUID), contents);
    ExerciseFormSet(FormSet(kFuzzedFormSetGuid, {VarStore(1, kFuzzedFormSetGuid, "Data", 16), form}));
    return 0;
}
