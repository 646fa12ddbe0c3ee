// Reading, writing and refreshing the value of one control.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// The first eight bytes, at most, of the question's storage in the current cache. No driver is called.
Result<uint64_t> ReadQuestionValue(const ControlRecord& control);
EFI_STATUS WriteQuestionValue(const ControlRecord& control, uint64_t value);

// The question's whole storage in the current cache.
Result<Buffer> ReadQuestionBytes(const ControlRecord& control);

// A string question's text in the current cache.
Result<std::u16string> ReadQuestionText(const ControlRecord& control);

// A date or a time lives in the real-time clock, the wake-up timer or the question's variable. From a variable only the
// date's or the time's fields are filled in; into one, a field that is out of range keeps its stored value.
Result<EFI_TIME> ReadDateTimeControl(const ControlRecord& control);
EFI_STATUS WriteDateTimeControl(const ControlRecord& control, const EFI_TIME& time);

// Brings the question's bytes from storage into the current cache. If they have not changed, an interactive question's
// driver is asked for the value instead.
EFI_STATUS RefreshQuestionFromStorage(const ControlRecord& control);

// Tells the driver of a package list that a question has changed. The driver's answer is ignored.
EFI_STATUS SendChangedCallback(EFI_HII_HANDLE handle, uint16_t questionId, uint64_t value);

// Routes an action's configuration string, if it has one.
EFI_STATUS RouteActionQuestionConfig(const ControlRecord& control);

// Whether the question is stored in the engine's settings or drive-security variable.
bool IsEnginePasswordQuestion(const ControlRecord& control);

}  // namespace foyer
