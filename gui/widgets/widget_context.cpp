#include "gui/widgets/widget_context.h"

#include "gui/view/view.h"

namespace foyer {
namespace {

struct WidgetContext {
    WeakView lastFocusedView;
    bool idle = true;
    bool immediateScroll = false;
} context;

}  // namespace

CView* LastFocusedView() {
    return context.lastFocusedView;
}

void SetLastFocusedView(CView* view) {
    context.lastFocusedView = view;
}

bool GuiIdle() {
    return context.idle;
}

void SetGuiIdle(bool idle) {
    context.idle = idle;
}

bool IsImmediateScroll() {
    return context.immediateScroll;
}

void SetImmediateScroll(bool immediate) {
    context.immediateScroll = immediate;
}

}  // namespace foyer
