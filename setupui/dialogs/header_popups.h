// The lists that drop down from the language and lighting buttons of the main pages.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

void OpenLanguagePopup(ModelNode& button);
void OpenLightingPopup(ModelNode& button);

// Opens the lighting popup of the main page that is shown.
void HotKeyLighting();

}  // namespace foyer
