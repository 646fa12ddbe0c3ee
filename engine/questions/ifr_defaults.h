// The defaults that the forms declare.
#pragma once

#include "engine/forms/records.h"

namespace foyer {

// What a reset button does: writes one default store's values, and the defaults that come from expressions, into the
// current cache for every question of the control's page. EFI_UNSUPPORTED on a page without a package list.
EFI_STATUS ApplyDefaultStoreToPage(const ControlRecord& control, uint16_t defaultId);

// The question's storage as its DEFAULT expression yields it; empty if it yields nothing.
std::vector<uint8_t> EvaluateDefaultExpression(const ControlRecord& control);

// For the table build: fills the control's defaults in from its op.
void ReadIfrDefaults(ControlRecord& control);

// For the table build: makes every default as wide as the question's storage.
void FitDefaultsToStorage(ControlRecord& control);

}  // namespace foyer
