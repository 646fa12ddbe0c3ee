// The root page, whose go-to controls lead to the top-level forms.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// Whether the page is one of the main form set's tabs, which stand directly under the root.
bool IsTopLevelForm(const PageRecord& page);

// Makes the root page anew from the section's, whose entries get the titles of the form sets that are present.
void StartRootPage();

// Adds a spacer and a go-to control to the root page, and returns the control.
ControlRecord& AppendRootEntry(EFI_HII_HANDLE handle, uint16_t destination);

// Gives a root entry a REF op of its own.
void SetRootEntryTexts(ControlRecord& entry, uint16_t promptToken, uint16_t helpToken);

}  // namespace foyer
