// Makes the toolkit's widgets by their kind.
#pragma once

#include "gui/widgets/widget_kind.h"

namespace foyer {

class CView;
class CWidget;

// The widget, on a new last child of `parent`, which owns it. Null for a kind that is no widget of the toolkit:
// BareView and unknown codes.
CWidget* MakeWidgetForNode(WidgetKind kind, CView* parent);

}  // namespace foyer
