// The language in which the pages are shown.
#pragma once

namespace foyer {

// After the cached language variable was written: switches the pages to that language, if it is another.
void AdoptCachedLanguage();

// The language that discarding goes back to: that of setup's entry, or of the last save.
void RememberEntryLanguage();
void RestoreEntryLanguage();

}  // namespace foyer
