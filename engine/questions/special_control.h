// Controls that stand for a deed or for a run-time list. The forms mark one with a condition that never holds:
// "suppress if <question> == <value>". The GUID of that question's variable selects a SpecialControlRecord, and the
// value is its argument.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

struct ConditionValue {
    static constexpr uint16_t kOrdinary = 0xFFFE;
    static constexpr uint16_t kTemplate = 0xFFFF;

    uint16_t value = kOrdinary;
    const SpecialControlRecord* record = nullptr;  // set for every special control
    uint32_t variable = kNoVariable;               // of the question tested; for a template, it holds the row count
    IfrOp compare;                                 // the EQ_ID_VAL or EQ_ID_VAL_LIST

    bool IsSpecial() const { return value != kOrdinary; }
    bool IsTemplate() const { return value == kTemplate; }  // to be copied once for each entry of a list
};

// The outermost mark around the control counts.
ConditionValue GetConditionValue(const ControlRecord& control);

// Where an EQ_ID_VAL has its value, or an EQ_ID_VAL_LIST its first.
size_t ComparedValueOffset(IfrOp compare);

}  // namespace foyer
