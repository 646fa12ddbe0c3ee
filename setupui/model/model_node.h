// Every page is first a tree of ModelNodes, and only then a tree of widgets. A node knows where its widget's value,
// options and state come from and who handles its events. Changing a node only marks it: its widget follows at the next
// RefreshModelTree() or ShowPageNode().
#pragma once

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "base/ref.h"
#include "gui/widgets/widget.h"
#include "setupui/model/page_table.h"

namespace foyer {

struct ControlRecord;

// What the next refresh must redo. Each level includes those below it.
enum class DirtyLevel : uint8_t {
    Clean = 0,
    State = 1,
    Value = 2,
    Content = 4,  // the options too
    Rebuild = 8,  // new widgets for the whole subtree
};

using ActionHandler = std::function<void(ModelNode&, WidgetAction&)>;

// What a node stands for. Any of the sources may be left out.
struct NodeDescriptor {
    std::function<SettingValue()> value;
    std::function<WidgetOptions()> options;
    std::function<WidgetState()> state;
    const ControlRecord* control = nullptr;  // of a question's row
    uint16_t tip = 0;
    TipFit tipFit = TipFit::OnlyWhole;
    bool hidesOverlay = false;
};

// A parent owns its children. A node takes its widget off the screen when it is removed or destroyed, and a handler may
// do either to its own node.
class ModelNode final : public RefCounted {
public:
    ModelNode(const Item& item, Style style, ItemId id = kNoItemId);
    ~ModelNode() override;

    // Each appends to the children. The rows of depth 0 become children, and the first of them is returned.
    ModelNode& Add(const Item& item, Style style, ItemId id = kNoItemId);
    ModelNode& Add(std::span<const PageTableRow> rows);
    ModelNode& AddChildNode(Ref<ModelNode> child);

    void Remove();
    void RemoveChildren();

    ModelNode* Parent() const { return parent_; }
    ModelNode& Root();
    const std::vector<Ref<ModelNode>>& Children() const { return children_; }

    WidgetKind Kind() const { return kind_; }
    ItemId Id() const { return id_; }
    NodeDescriptor& Descriptor() { return descriptor_; }

    // A token of the driver's own strings follows the language; a text stays as it is.
    ModelNode& SetText(uint16_t token);
    ModelNode& SetText(std::u16string text) { return SetValue(std::move(text)); }
    ModelNode& SetValue(SettingValue value);
    ModelNode& SetOptions(WidgetOptions options);
    ModelNode& SetState(WidgetState state);

    // The sources are asked again at every reload.
    ModelNode& BindValue(std::function<SettingValue()> source);
    ModelNode& BindOptions(std::function<WidgetOptions()> source);
    ModelNode& BindState(std::function<WidgetState()> source);

    // Overrides properties of the node's style. A widget that exists takes them at once.
    ModelNode& Restyle(Style style);

    // Replaces the handler of an event by one that takes nothing, the node, or the node and the WidgetAction.
    template <typename Handler>
    ModelNode& On(WidgetEvent event, Handler handler) {
        return SetHandler(event, [handler](ModelNode& node, WidgetAction& action) {
            if constexpr (std::is_invocable_v<Handler>) {
                handler();
            } else if constexpr (std::is_invocable_v<Handler, ModelNode&>) {
                handler(node);
            } else {
                handler(node, action);
            }
        });
    }
    template <typename Handler>
    ModelNode& OnActivate(Handler handler) {
        return On(WidgetEvent::Activated, std::move(handler));
    }
    // Runs the handler of the event; false when there is none.
    bool Handle(WidgetEvent event, WidgetAction& action);

    // Never lowers the level.
    void MarkDirty(DirtyLevel level);

    // A dormant subtree keeps its widgets, but is out of sight and out of the focus order, and refreshes pass it by.
    bool IsDormant() const { return dormant_; }
    void SetDormant(bool dormant);

    // Null until the node is first refreshed.
    CWidget* GetWidget() const { return widget_.Get(); }
    CView* GetView() const { return widget_ ? widget_->GetView() : nullptr; }
    // The class must be that of the node's kind.
    template <typename Class>
    Class* WidgetAs() const {
        return static_cast<Class*>(GetWidget());
    }

    // What the widget was last given.
    const SettingValue& ShownValue() const { return shown_.value; }
    const WidgetOptions& ShownOptions() const { return shown_.options; }
    WidgetState ShownState() const { return shown_.state.value_or(WidgetState::Normal); }

private:
    friend class WidgetBinder;

    struct Reaction {
        WidgetEvent event;
        ActionHandler handler;
    };
    struct Shown {
        SettingValue value;
        WidgetOptions options;
        std::optional<WidgetState> state;
    };

    ModelNode& SetHandler(WidgetEvent event, ActionHandler handler);
    void DestroyNodeWidgets();

    WidgetKind kind_;
    SettingValueType valueType_;
    ItemId id_;
    NodeDescriptor descriptor_;
    PropertyList properties_;
    std::vector<Reaction> reactions_;

    ModelNode* parent_ = nullptr;
    std::vector<Ref<ModelNode>> children_;

    Ref<CWidget> widget_;
    Shown shown_;
    DirtyLevel dirty_ = DirtyLevel::Content;
    bool dormant_ = false;
};

// The first row is the page's root.
Ref<ModelNode> BuildPage(std::span<const PageTableRow> rows);

// The first node of the subtree, its root included, that the test accepts.
ModelNode* FindNode(ModelNode& root, const std::function<bool(ModelNode&)>& accepts);
ModelNode* FindModelNode(ModelNode& root, ItemId id);

// The node whose widget has the view, or has it among its parts.
ModelNode* FindNodeOfView(ModelNode& root, const CView* view);

}  // namespace foyer
