#include "setupui/model/action_callback.h"

#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "setupui/actions/hot_keys.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/model/tool_tip.h"
#include "uefi/console.h"

namespace foyer {
namespace {

bool IsPageKind(WidgetKind kind) {
    return kind == WidgetKind::Page || kind == WidgetKind::WrapPage;
}

// A key climbs from the focused widget through the panels around it, until one takes it. The root takes all: what no
// panel wanted is a hot key's, and a dialog's modal loop takes only Escape and F12.
void HandlePageKey(ModelNode& page, WidgetAction& action) {
    const KeyCodeRecord key = CGuiState::GetInstance().GetLastKey();
    const bool escape = action.event == WidgetEvent::Cancelled;
    const bool capture = key.scanCode == SCAN_F12;  // works on every page and in every dialog

    action.handled = true;
    if (!capture && page.Handle(escape ? WidgetEvent::Cancelled : kUnusedKeyEvent, action)) return;

    if (page.Parent()) {
        action.handled = false;
    } else if (escape && ModalDialogOpen()) {
        CloseDialog();
    } else if (escape) {
        HotKeyEscape();  // not looked up by the key: a click outside a pop-up list cancels too
    } else if (capture || !ModalDialogOpen()) {
        DispatchGuiHotKey(key);
    }
}

void HandleActivation(ModelNode& node, WidgetAction& action) {
    node.Handle(WidgetEvent::Activated, action);
    // The widget shows what was entered, which need not be what was stored. A password field keeps its masked
    // text: its node holds no copy of it, and the user must see that the field is filled.
    CWidget* const widget = node.GetWidget();
    if (HasValue(action.value) && node.Descriptor().value && widget &&
        widget->GetValueType() != SettingValueType::Password) {
        node.MarkDirty(DirtyLevel::Value);
        RefreshModelTree(node);
    }
}

// The power-on prompt takes printable ASCII alone, so a password field refuses any other character: a password that
// held one could never be given at power-on.
void RefuseUnprintable(const ModelNode& node, WidgetAction& action) {
    const CWidget* widget = node.GetWidget();
    if (!widget || widget->GetValueType() != SettingValueType::Password || action.character == 0) return;
    if (action.character < u' ' || action.character > u'~') action.character = kRefusedCharacter;
}

}  // namespace

void PageModelActionCallback(void* userData, WidgetAction& action) {
    if (!userData) return;
    const Ref<ModelNode> node(static_cast<ModelNode*>(userData));

    if (IsPageKind(node->Kind()) && action.event != WidgetEvent::Timer) {
        HandlePageKey(*node, action);
        return;
    }
    switch (action.event) {
    case WidgetEvent::Activated: HandleActivation(*node, action); break;
    case WidgetEvent::Timer:
        if (&node->Root() == ShownPage()) node->Handle(action.event, action);
        break;
    case WidgetEvent::Cancelled:
        // A pop-up list was dismissed: that is as good as Escape on its page.
        if (!node->Handle(action.event, action) && node->Kind() == WidgetKind::OptionList) {
            HandlePageKey(node->Root(), action);
        }
        break;
    case WidgetEvent::InputRejected:
        MessageBoxStrings(OwnString(str::kError).c_str(), OwnString(str::kInvalidInputRange).c_str(), BoxType::Ok,
                          nullptr);
        break;
    case WidgetEvent::HoverBegan:
        // A pop-up leaves the page below it uncovered in part: a button there gives no tip over the pop-up.
        if (&node->Root() != ShownPage()) break;
        if (node->Descriptor().tip != 0) ShowToolTip(node->Descriptor().tip, node->Descriptor().tipFit);
        node->Handle(action.event, action);
        break;
    case WidgetEvent::HoverEnded:
        HideToolTip();
        node->Handle(action.event, action);
        break;
    default: RefuseUnprintable(*node, action); node->Handle(action.event, action);
    }
}

}  // namespace foyer
