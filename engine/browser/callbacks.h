// Tells the drivers that own the forms what happens to their interactive questions, and takes their answers.
//
// A user's change goes: SaveQuestionOldValue (for a password, SaveQuestionOldString), write the new value into the
// cache, NotifyQuestionCallback with QuestionAction::Change.
#pragma once

#include <string_view>

#include "engine/browser/driver_call.h"

namespace foyer {

struct ControlRecord;

enum class QuestionAction {
    Change,  // CHANGING and, when the driver accepts, CHANGED
    Retrieve,
    FormOpen,
    FormClose,
    DefaultStandard,
    DefaultManufacturing,
};

// Call one of the two: both drop what was kept before, and both keep the value now in the cache. They keep nothing for
// a question that is not interactive.
void SaveQuestionOldValue(const ControlRecord& control);
void SaveQuestionOldString(const ControlRecord& control, std::u16string_view newText);
void ForgetQuestionOldValue();

// The driver sees the new value while the cache holds the old one. What it answers goes into the cache; an error means
// that it refused, and the old value stays. The driver may have changed its forms: look the control up again.
EFI_STATUS NotifyQuestionCallback(const ControlRecord& control, QuestionAction action);

// The user activated an action question.
EFI_STATUS NotifyActionCallback(const ControlRecord& control);

// NotifyQuestionCallback for every interactive question of every page.
void BroadcastQuestionCallbacks(QuestionAction action);

}  // namespace foyer
