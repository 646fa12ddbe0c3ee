// The little state that all widgets share with each other and with the pages.
#pragma once

namespace foyer {

class CView;

// The view of the widget that last gained the focus. Each container on the way up puts its own view in its place.
CView* LastFocusedView();
void SetLastFocusedView(CView* view);

// False while a page slides or a drop-down is open, when a periodic refresh would disturb.
bool GuiIdle();
void SetGuiIdle(bool idle);

// While it is on, vertical lists jump to a newly focused row instead of gliding.
bool IsImmediateScroll();
void SetImmediateScroll(bool immediate);

}  // namespace foyer
