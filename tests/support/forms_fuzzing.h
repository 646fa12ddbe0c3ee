// What the fuzzers of forms and of expressions have in common.
#pragma once

#include "tests/support/ifr_builder.h"

namespace foyer::test {

inline constexpr EFI_GUID kFuzzedFormSetGuid = "F0220000-0000-0000-0000-000000000001"_guid;

// Replaces a form set of the running engine by these ops, and asks of every control all that a user interface would.
void ExerciseFormSet(const ifr::Ops& formSet);

}  // namespace foyer::test
