// Turns the ops of a form into a page and its controls.
#pragma once

#include "engine/forms/form_set.h"

namespace foyer {

// One page for each of the form set's forms, in their order. Nothing in them refers to the tables yet: page numbers,
// parents, destinations and variables are filled in when they are merged.
std::vector<PageRecord> ParseFormSetPackage(const FormSet& formSet, EFI_HII_HANDLE handle);

}  // namespace foyer
