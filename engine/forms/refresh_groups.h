// Questions with a REFRESH_ID: each is read from storage again when its driver signals that event group. A signal
// only marks the question; the main loops refresh the marked ones between two passes.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// The control must be in the tables. EFI_NOT_FOUND for a question without a group.
EFI_STATUS RegisterQuestionRefreshGroup(const ControlRecord& control);
void RegisterRefreshGroups(const PageRecord& page);

// Rereads each question whose group was signalled, and calls its driver back where it asks for that. Waits while the
// engine is inside a driver.
bool QuestionRefreshesPending();
void RefreshSignalledQuestions();

void CloseRefreshGroups(const PageRecord& page);
void CloseRefreshGroups();

}  // namespace foyer
