// Fills the two default caches: from storage, then from the forms, then from the platform's default stores.
#pragma once

#include "engine/variables/cache.h"

using EFI_HII_HANDLE = void*;

namespace foyer {

// Needs the form tables built.
EFI_STATUS LoadDefaultCaches();

// The language variable as it was stored when the default caches were last loaded.
Bytes EntryLanguageValue();

// After a package list's forms have joined the tables at run time: loads the variables from `oldCount` on and the
// defaults of the list's questions, and has the front end build its pages.
void ResizeVariableCaches(EFI_HII_HANDLE forms, size_t oldCount);

}  // namespace foyer
