// Parses a form set into the tables.
#pragma once

#include <span>

#include "engine/forms/form_set_list.h"

namespace foyer {

// `vacated` are the pages that an earlier version of the form set has just left; a form takes its old page again if it
// has as many controls as before. EFI_ABORTED for a class that setup does not show, and nothing is added then; also
// for the driver-health form set, which is added but not offered as a page.
EFI_STATUS AddFormSetToTables(FormSetEntry& entry, std::span<const uint16_t> vacated = {});

}  // namespace foyer
