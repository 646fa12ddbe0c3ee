// The names under which legacy boot devices are shown.
#pragma once

#include "engine/options/legacy_bios.h"
#include "engine/options/legacy_order.h"

namespace foyer {

// One entry for each of the group's, which must all lie inside the BBS table.
std::vector<BbsDeviceEntry> NameLegacyDevices(const LegacyGroup& group, const BbsInfo& bbs);

}  // namespace foyer
