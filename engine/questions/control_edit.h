// Changing a control at run time, as a rule a copy of a template:
//
//     ControlRecord row = templateControl;
//     SetConditionValue(row, index);
//     SetQuestionOptions(row, bootOptions, index);
//
// Each call gives the control ops of its own, so the forms package and other copies stay as they are, and both the
// record and the accessors show the change. A control that lacks what is to be changed is left alone.
#pragma once

#include <span>

#include "engine/questions/options.h"

namespace foyer {

// The value that GetConditionValue() reports.
void SetConditionValue(ControlRecord& control, uint16_t value);

void SetPromptToken(ControlRecord& control, uint16_t token);
void SetHelpToken(ControlRecord& control, uint16_t token);
void SetQuestionStorageOffset(ControlRecord& control, uint16_t offset);

// Replaces the question's options by these, which have 16-bit values and tokens of the control's package list.
void SetQuestionOptions(ControlRecord& control, std::span<const QuestionOption> options,
                        std::optional<size_t> defaultIndex = std::nullopt);

}  // namespace foyer
