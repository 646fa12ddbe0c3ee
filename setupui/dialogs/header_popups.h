// The lists that drop down from the language and lighting buttons of the main pages.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

void OpenLanguagePopup(ModelNode& button);
void OpenLightingPopup(ModelNode& button);

}  // namespace foyer
