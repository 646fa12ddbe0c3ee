// Fills the two default caches: from storage, then from the forms, then from the platform's default stores.
#pragma once

#include "engine/variables/cache.h"
#include "uefi/hii_types.h"

namespace foyer {

// Needs the form tables built.
EFI_STATUS LoadDefaultCaches();

// The language variable as it was stored when the default caches were last loaded, or the settings last saved.
Bytes EntryLanguageValue();

// Makes the stored language the one to go back to.
void KeepEntryLanguage();

// After a package list's forms have joined the tables at run time: loads the variables from `oldCount` on and the
// defaults of the list's questions, and has the front end build its pages.
void ResizeVariableCaches(EFI_HII_HANDLE forms, size_t oldCount);

}  // namespace foyer
