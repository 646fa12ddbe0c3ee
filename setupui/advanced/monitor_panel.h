// The hardware monitor at the right of the advanced view.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

// Appends the panel, which keeps itself up to date while its page is shown.
void BuildMonitorPanel(ModelNode& page);

}  // namespace foyer
