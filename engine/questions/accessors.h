// A question's properties, read from its op. An op without the property, or no op at all, gives 0.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

uint16_t GetQuestionPromptToken(IfrOp op);   // of questions and reset buttons
uint16_t GetQuestionHelpToken(IfrOp op);     // of those and of texts
uint16_t GetTitleToken(IfrOp op);            // of a form, a subtitle or a form set
uint16_t GetTextToken(IfrOp op);             // a text's prompt
uint16_t GetSecondTextToken(IfrOp op);       // a text's value column
uint16_t GetStatementPromptToken(IfrOp op);  // the prompt of a question, a text or a subtitle alike
uint16_t GetResetDefaultId(IfrOp op);        // the default store that a reset button applies
uint16_t GetActionConfigToken(IfrOp op);     // an action's configuration string

// A number's limits; for a string or a password, its length in characters.
uint64_t GetQuestionMinimum(IfrOp op);
uint64_t GetQuestionMaximum(IfrOp op);
uint64_t GetQuestionStep(IfrOp op);

enum class NumberDisplay : uint8_t { SignedDecimal, UnsignedDecimal, Hexadecimal };
NumberDisplay GetNumberDisplay(IfrOp op);  // unsigned decimal for anything but a number

// In bytes. An ordered list takes GetMaxContainers() elements of GetOptionValueType()'s width.
size_t GetQuestionStorageWidth(IfrOp op);
// In the control's variable.
size_t GetQuestionStorageOffset(const ControlRecord& control);
size_t GetMaxContainers(IfrOp op);

// By the control's type: a text counts as its token, a date and a time as their stored fields, an ordered list as its
// number of entries; 0 for a control that holds no value.
size_t ControlValueWidth(const ControlRecord& control);

struct OptionValueType {
    uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8;
    size_t width = 1;
};
// Of the question's first option. It does not depend on conditions, since the layout of storage must not.
OptionValueType GetOptionValueType(IfrOp op);

// Where a date or a time is kept. Any other question is in a variable.
enum class ClockStorage : uint8_t { Variable, RealTime, WakeupTimer, Unknown };
ClockStorage GetClockStorage(IfrOp op);

// Checkbox or ExtendedCheckbox.
ControlType ClassifyCheckbox(IfrOp op);

// The value of the first EQ_ID_VAL in a SUPPRESS_IF's expression; the same for the innermost one around a control.
std::optional<uint16_t> GetSuppressIfValue(IfrOp suppressIf);
std::optional<uint16_t> FindSuppressIfValue(const ControlRecord& control);

// A string's width on the text console, in cells; of a string of several lines, the widest line's.
size_t StringTokenWidth(EFI_HII_HANDLE handle, uint16_t token);
size_t MultiLineStringWidth(EFI_HII_HANDLE handle, uint16_t token);

}  // namespace foyer
