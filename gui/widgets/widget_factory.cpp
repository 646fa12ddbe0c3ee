#include "gui/widgets/widget_factory.h"

#include "gui/widgets/containers/drag_reorder.h"
#include "gui/widgets/containers/drawer.h"
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/question_row.h"
#include "gui/widgets/containers/setup_page.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/clock_display.h"
#include "gui/widgets/controls/combo_box.h"
#include "gui/widgets/controls/date_time_editor.h"
#include "gui/widgets/controls/edit_box.h"
#include "gui/widgets/controls/fan_curve_editor.h"
#include "gui/widgets/controls/fan_spinner.h"
#include "gui/widgets/controls/image_buttons.h"
#include "gui/widgets/controls/level_bar.h"
#include "gui/widgets/controls/line_graph.h"
#include "gui/widgets/controls/list_item.h"
#include "gui/widgets/controls/option_list.h"
#include "gui/widgets/controls/push_button.h"
#include "gui/widgets/controls/scale_dial.h"
#include "gui/widgets/controls/separator_line.h"
#include "gui/widgets/controls/side_button_item.h"
#include "gui/widgets/controls/state_image.h"
#include "gui/widgets/controls/text_label.h"
#include "gui/widgets/controls/toggle_switch.h"

namespace foyer {

CWidget* MakeWidgetForNode(WidgetKind kind, CView* parent) {
    switch (kind) {
    case WidgetKind::TextLabel: return parent->Add<CTextLabel>();
    case WidgetKind::PushButton: return parent->Add<CPushButton>();
    case WidgetKind::ToggleSwitch: return parent->Add<CToggleSwitch>();
    case WidgetKind::OptionList: return parent->Add<COptionList>();
    case WidgetKind::StateImage: return parent->Add<CStateImage>();
    case WidgetKind::EditBox: return parent->Add<CEditBox>();
    case WidgetKind::ComboBox: return parent->Add<CComboBox>();
    case WidgetKind::ScaleDial: return parent->Add<CScaleDial>();
    case WidgetKind::DateEditor: return parent->Add<CDateEditor>();
    case WidgetKind::TimeEditor: return parent->Add<CTimeEditor>();
    case WidgetKind::LevelBar: return parent->Add<CLevelBar>();
    case WidgetKind::FocusListItem: return parent->Add<CFocusListItem>();
    case WidgetKind::ClockDisplay: return parent->Add<CClockDisplay>();
    case WidgetKind::LineGraph: return parent->Add<CLineGraph>();
    case WidgetKind::FanCurve: return parent->Add<CFanCurveContainer>();
    case WidgetKind::TitledImageButton: return parent->Add<CTitledImageButton>();
    case WidgetKind::SeparatorLine: return parent->Add<CSeparatorLine>();
    case WidgetKind::FanSpinner: return parent->Add<CFanSpinner>();
    case WidgetKind::FadeImageButton: return parent->Add<CFadeImageButton>();
    case WidgetKind::PictureButton: return parent->Add<CPictureButton>();
    case WidgetKind::SideButtonItem: return parent->Add<CSideButtonItem>();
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
