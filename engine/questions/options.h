// The choices that a one-of, an ordered list or a check box offers right now.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

struct QuestionOption {
    uint16_t token = 0;
    uint64_t value = 0;

    bool operator==(const QuestionOption&) const = default;
};

struct QuestionOptions {
    EFI_HII_HANDLE handle = nullptr;  // the package list that the tokens belong to
    std::vector<QuestionOption> items;
};

// Suppressed options are left out. A check box offers the driver's own "Disabled" (0) and "Enabled" (1).
QuestionOptions GetQuestionOptions(const ControlRecord& control);

}  // namespace foyer
