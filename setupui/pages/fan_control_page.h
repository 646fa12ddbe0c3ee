// The page on which the fans' curves are chosen and edited.
#pragma once

namespace foyer {

void OpenFanControlPage();

}  // namespace foyer
