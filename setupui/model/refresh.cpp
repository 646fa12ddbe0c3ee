/*
 * Brings widgets in line with their nodes, from a root downwards: a missing widget is created, one
 * marked Rebuild is replaced, and then options, value and state are asked from the node's sources
 * and handed over. ReloadModelValues and RefreshPageConditions just raise dirty levels, the first
 * throughout the tree, the second where a source disagrees with what the widget was last given, so
 * RefreshModelTree must follow them. Parents come before children, since a child's view is created
 * inside its parent's.
 */
#include "setupui/model/refresh.h"

#include "gui/application.h"
#include "gui/widgets/widget_factory.h"
#include "setupui/model/action_callback.h"

namespace foyer {
namespace {

bool TakesFocusByDefault(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::PushButton:
    case WidgetKind::ToggleSwitch:
    case WidgetKind::OptionList:
    case WidgetKind::EditBox:
    case WidgetKind::ComboBox:
    case WidgetKind::DateEditor:
    case WidgetKind::TimeEditor:
    case WidgetKind::FocusListItem:
    case WidgetKind::ClockDisplay:
    case WidgetKind::PictureButton:
    case WidgetKind::SideButtonItem:
    case WidgetKind::TreeNode: return true;
    default: return false;
    }
}

// Other widgets may show what the user did to them, whatever they were last given.
bool OnlyShowsItsValue(WidgetKind kind) {
    return kind == WidgetKind::TextLabel || kind == WidgetKind::PushButton;
}

WidgetState ReadState(ModelNode& node) {
    return node.Descriptor().state ? node.Descriptor().state() : WidgetState::Normal;
}

}  // namespace

// The steps of a refresh that reach into a node.
class WidgetBinder {
public:
    static void Refresh(ModelNode& node) {
        if (node.dormant_) return;
        const Ref<ModelNode> protect(&node);
        if (!node.widget_) {
            Create(node);
        } else if (node.dirty_ == DirtyLevel::Rebuild) {
            Rebuild(node);
        }
        if (!node.widget_) return;
        // The level is cleared before the sources run, so a mark they make on this node is kept
        // for the next refresh.
        FillNodeContent(node, std::exchange(node.dirty_, DirtyLevel::Clean));

        if (node.children_.empty()) return;
        const CView::LayoutHold hold(node.widget_->GetContentView());
        // By index, with the size read each time, since a source may add children during the walk
        // and invalidate iterators.
        for (size_t i = 0; i < node.children_.size(); ++i) Refresh(*node.children_[i]);
    }

private:
    static CView* ParentView(const ModelNode& node) {
        if (!node.parent_) return CApplication::GetInstance().GetPageRoot();
        const CWidget* parent = node.parent_->GetWidget();
        if (!parent) return nullptr;
        CView* content = node.parent_->widget_->GetContentView();
        return content ? content : parent->GetView();
    }

    static void Create(ModelNode& node) {
        CView* parentView = ParentView(node);
        if (!parentView) return;
        node.widget_ = MakeWidgetForNode(node.kind_, parentView);
        if (!node.widget_) return;

        BindNodeWidget(node);
        node.MarkDirty(DirtyLevel::Content);
    }

    static void BindNodeWidget(ModelNode& node) {
        CWidget& widget = *node.widget_;
        widget.SetUserData(&node);
        widget.ApplyProperties(node.properties_);
        widget.SetCallback(PageModelActionCallback);
        widget.SetValueType(node.valueType_);
        // The style's Focusable wins; the kind decides when the style is silent.
        widget.SetFocusable(
            node.properties_.Get<bool>(PropertyId::Focusable).value_or(TakesFocusByDefault(node.kind_)));
    }

    // The new view takes the old one's place among its siblings.
    static void Rebuild(ModelNode& node) {
        // Read first, because the destroyed view is no longer among its siblings. The children
        // lose their widgets as well, and get new ones when Refresh goes on to them.
        CView* const before = node.GetView()->GetPreviousSibling();
        node.DestroyNodeWidgets();
        Create(node);
        if (node.parent_ && node.widget_) node.GetView()->GetParent()->MoveChildAfter(node.GetView(), before);
    }

    static void FillNodeContent(ModelNode& node, DirtyLevel level) {
        if (level == DirtyLevel::Clean) return;
        const WidgetState state = ReadState(node);
        // While a node is hidden, its marks are cleared without options and value being handed
        // over, so appearing asks for both even at DirtyLevel::State.
        const bool wasHidden = node.shown_.state == WidgetState::Hidden;

        // A hidden widget is filled when it appears.
        if (state != WidgetState::Hidden) {
            if (level >= DirtyLevel::Content || wasHidden) SetNodeOptions(node);
            if (level >= DirtyLevel::Value || wasHidden) SetNodeValue(node);
        }
        SetNodeState(node, state);
    }

    static void SetNodeState(ModelNode& node, WidgetState state) {
        // A new widget has no recorded state, so even Normal is set and the widget registers for
        // focus.
        if (std::exchange(node.shown_.state, state) == state) return;
        node.widget_->SetState(state);
        node.widget_->RegisterFocus();
    }

    static void SetNodeOptions(ModelNode& node) {
        if (!node.descriptor_.options) return;
        WidgetOptions options = node.descriptor_.options();
        if (options == node.shown_.options) return;
        node.shown_.options = std::move(options);
        node.widget_->SetOptions(node.shown_.options);
    }

    static void SetNodeValue(ModelNode& node) {
        if (!node.descriptor_.value) return;
        SettingValue value = node.descriptor_.value();
        // An edit box last given 10, in which the user typed 12, must get 10 again if the handler
        // kept 10, though the value looks unchanged. A label can skip that.
        if (OnlyShowsItsValue(node.kind_) && value == node.shown_.value) return;
        node.shown_.value = std::move(value);
        node.widget_->SetValue(node.shown_.value);
    }
};

void RefreshModelTree(ModelNode& root) {
    WidgetBinder::Refresh(root);
}

void ReloadModelValues(ModelNode& root) {
    root.MarkDirty(DirtyLevel::Content);
    for (const Ref<ModelNode>& child : root.Children()) ReloadModelValues(*child);
}

// A widget whose sources still agree with it gets no mark, so an entry being typed is not
// overwritten. Hidden nodes have just their state compared, as FillNodeContent fills them when
// they appear.
void RefreshPageConditions(ModelNode& root) {
    if (root.IsDormant()) return;
    const NodeDescriptor& descriptor = root.Descriptor();
    const WidgetState state = ReadState(root);
    if (state != root.ShownState()) root.MarkDirty(DirtyLevel::State);
    if (state != WidgetState::Hidden) {
        if (descriptor.options && descriptor.options() != root.ShownOptions()) root.MarkDirty(DirtyLevel::Content);
        if (descriptor.value && descriptor.value() != root.ShownValue()) root.MarkDirty(DirtyLevel::Value);
    }
    for (const Ref<ModelNode>& child : root.Children()) RefreshPageConditions(*child);
}

void UpdateNodes(ModelNode& root) {
    ReloadModelValues(root);
    RefreshModelTree(root);
}

// Registers parents first, then children in list order. On a page's first showing there are no
// widgets yet, and SetNodeState registers each one as it is filled.
void RegisterFocusOrder(ModelNode& root) {
    if (root.IsDormant() || !root.GetWidget()) return;
    root.GetWidget()->RegisterFocus();
    for (const Ref<ModelNode>& child : root.Children()) RegisterFocusOrder(*child);
}

}  // namespace foyer
