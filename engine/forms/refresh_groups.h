// Questions with a REFRESH_ID: each is read from storage again when its driver signals that event group.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// The page must be in the tables.
void RegisterRefreshGroups(const PageRecord& page);

void CloseRefreshGroups(const PageRecord& page);
void CloseRefreshGroups();

}  // namespace foyer
