#include "gui/widgets/widget_factory.h"

#include "gui/widgets/containers/drag_reorder.h"
#include "gui/widgets/containers/drawer.h"
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/question_row.h"
#include "gui/widgets/containers/setup_page.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/containers/vertical_list.h"

namespace foyer {

CWidget* MakeWidget(WidgetKind kind, CView* parent) {
    switch (kind) {
    case WidgetKind::Page: return parent->Add<CPageContainer>();
    case WidgetKind::VerticalList: return parent->Add<CVerticalListContainer>();
    case WidgetKind::HorizontalList: return parent->Add<CHorizontalListContainer>();
    case WidgetKind::QuestionRow: return parent->Add<CQuestionRowContainer>();
    case WidgetKind::Drawer: return parent->Add<CDrawerContainer>();
    case WidgetKind::DragReorder: return parent->Add<CDragReorderContainer>();
    case WidgetKind::DragReorderList: return parent->Add<CDragReorderListContainer>();
    case WidgetKind::TreeNode: return parent->Add<CTreeNodeContainer>();
    case WidgetKind::WrapPage: return parent->Add<CWrapPageContainer>();
    case WidgetKind::SetupPage: return parent->Add<CVornSetupPageContainer>();
    default: return nullptr;
    }
}

}  // namespace foyer
