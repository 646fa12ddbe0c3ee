/*
 * Builds the node trees behind the pages, from table rows or one node at a time, and takes them
 * and their widgets down again. Setters wrap fixed values in functions and store them through the
 * same Bind calls as live sources, so a refresh has one way to ask for everything. Children are
 * held by reference and parents by plain pointer, so whatever cuts a child loose also clears its
 * parent_.
 */
#include "setupui/model/model_node.h"

#include <algorithm>

#include "engine/hii/strings.h"

namespace foyer {
namespace {

// Adds each row under the nearest row above it that is one level further out. `root` stands at `rootDepth`.
void AddRows(ModelNode& root, int rootDepth, std::span<const PageTableRow> rows) {
    // With rootDepth -1 and depths 0, 1, 1, 0, the second 1 climbs from its sibling to the first
    // row, and the last 0 climbs twice to reach root. lastDepth counts the levels actually nested,
    // so a row may be at most one level deeper than the row before it.
    ModelNode* last = &root;
    int lastDepth = rootDepth;
    for (const PageTableRow& row : rows) {
        for (; lastDepth >= row.depth && last != &root; --lastDepth) last = last->Parent();
        last = &last->Add(row.item, row.style, row.id);
        ++lastDepth;
    }
}

}  // namespace

ModelNode::ModelNode(const Item& item, Style style, ItemId id)
    : kind_(item.kind), valueType_(item.valueType), id_(id), properties_(BuildPropertyList(style)) {
    if (item.text != 0) SetText(item.text);
    if (item.value) BindValue(item.value);
    if (item.options) BindOptions(item.options);
    descriptor_.tip = item.tip;
    descriptor_.tipFit = item.tipFit;
    descriptor_.hidesOverlay = item.hidesOverlay;
    if (item.tip != 0) properties_.Append(PropertyId::ReportHover, int32_t{true});
    for (const Item::Reaction& reaction : std::span(item.reactions).first(item.reactionCount)) {
        SetHandler(reaction.event, reaction.handler);
    }
}

ModelNode::~ModelNode() {
    DestroyNodeWidgets();
    // Another Ref may keep a child alive, and its parent_ would then point to freed memory.
    for (const Ref<ModelNode>& child : children_) child->parent_ = nullptr;
}

ModelNode& ModelNode::Add(const Item& item, Style style, ItemId id) {
    return AddChildNode(MakeRef<ModelNode>(item, style, id));
}

ModelNode& ModelNode::Add(std::span<const PageTableRow> rows) {
    // rows must not be empty: the node at this index, the first one added, is returned unchecked.
    const size_t first = children_.size();
    AddRows(*this, -1, rows);
    return *children_[first];
}

// child must have no parent yet, as it is not taken out of another list. It needs no mark: a new
// node starts at DirtyLevel::Content, and a refresh visits the children of clean nodes too.
ModelNode& ModelNode::AddChildNode(Ref<ModelNode> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void ModelNode::Remove() {
    // The parent's reference may be the last one, and erasing it would destroy the node in the
    // middle of this call.
    const Ref<ModelNode> protect(this);
    DestroyNodeWidgets();
    if (ModelNode* parent = std::exchange(parent_, nullptr)) std::erase(parent->children_, protect);
}

void ModelNode::RemoveChildren() {
    const CView::LayoutHold hold(widget_ ? widget_->GetContentView() : nullptr);
    for (const Ref<ModelNode>& child : std::exchange(children_, {})) {
        child->DestroyNodeWidgets();
        child->parent_ = nullptr;
    }
}

ModelNode& ModelNode::Root() {
    return parent_ ? parent_->Root() : *this;
}

ModelNode& ModelNode::SetText(uint16_t token) {
    return BindValue([token] { return SettingValue(OwnString(token)); });
}

ModelNode& ModelNode::SetValue(SettingValue value) {
    return BindValue([value = std::move(value)] { return value; });
}

ModelNode& ModelNode::SetOptions(WidgetOptions options) {
    return BindOptions([options = std::move(options)] { return options; });
}

ModelNode& ModelNode::SetState(WidgetState state) {
    return BindState([state] { return state; });
}

ModelNode& ModelNode::BindValue(std::function<SettingValue()> source) {
    descriptor_.value = std::move(source);
    MarkDirty(DirtyLevel::Value);
    return *this;
}

ModelNode& ModelNode::BindOptions(std::function<WidgetOptions()> source) {
    descriptor_.options = std::move(source);
    MarkDirty(DirtyLevel::Content);
    return *this;
}

ModelNode& ModelNode::BindState(std::function<WidgetState()> source) {
    descriptor_.state = std::move(source);
    MarkDirty(DirtyLevel::State);
    return *this;
}

ModelNode& ModelNode::Restyle(Style style) {
    for (const Property& property : BuildPropertyList(style)) properties_.Set(property.id, property.value);
    if (widget_) {
        widget_->ApplyProperties(properties_);
        shown_.value = {};  // labels and buttons lay themselves out when they get their text
        shown_.state.reset();
        MarkDirty(DirtyLevel::Value);
    }
    return *this;
}

ModelNode& ModelNode::SetHandler(WidgetEvent event, ActionHandler handler) {
    std::erase_if(reactions_, [event](const Reaction& reaction) { return reaction.event == event; });
    reactions_.push_back({event, std::move(handler)});
    return *this;
}

bool ModelNode::Handle(WidgetEvent event, WidgetAction& action) {
    const auto reaction = std::ranges::find(reactions_, event, &Reaction::event);
    if (reaction == reactions_.end()) return false;

    // The handler may replace itself, or remove the node.
    const Ref<ModelNode> protect(this);
    // A copy, because SetHandler for the same event erases the stored function while it runs.
    const ActionHandler handler = reaction->handler;
    handler(*this, action);
    return true;
}

void ModelNode::MarkDirty(DirtyLevel level) {
    dirty_ = std::max(dirty_, level);
}

// Marks made while the node is dormant stay on it, so the first refresh after waking catches up.
void ModelNode::SetDormant(bool dormant) {
    dormant_ = dormant;
    if (CView* view = GetView()) view->SetVisible(!dormant);
}

void ModelNode::DestroyNodeWidgets() {
    if (!widget_) return;
    // A widget that is delivering an event outlives its node, and must not report to it again.
    widget_->SetUserData(nullptr);
    widget_->SetCallback(nullptr);
    widget_->GetView()->RemoveFromParent();
    const CView::LayoutHold hold(widget_->GetContentView());
    for (const Ref<ModelNode>& child : children_) child->DestroyNodeWidgets();
    widget_ = nullptr;
    // A new widget starts empty, and leftover records would make the refresh skip what looks
    // unchanged.
    shown_ = {};
}

Ref<ModelNode> BuildPage(std::span<const PageTableRow> rows) {
    const PageTableRow& first = rows.front();
    auto page = MakeRef<ModelNode>(first.item, first.style, first.id);
    AddRows(*page, first.depth, rows.subspan(1));
    return page;
}

ModelNode* FindNode(ModelNode& root, const std::function<bool(ModelNode&)>& accepts) {
    if (accepts(root)) return &root;
    for (const Ref<ModelNode>& child : root.Children()) {
        if (ModelNode* found = FindNode(*child, accepts)) return found;
    }
    return nullptr;
}

// kNoItemId would match the first unnamed node, so look for named ones only.
ModelNode* FindModelNode(ModelNode& root, ItemId id) {
    return FindNode(root, [id](ModelNode& node) { return node.Id() == id; });
}

ModelNode* FindNodeOfView(ModelNode& root, const CView* view) {
    // Narrows down from the root: when a view lies in an edit box in a row, page and row both
    // contain it, and the edit box's node is returned because no child of it does.
    if (!view || !root.GetView() || !view->IsWithin(root.GetView())) return nullptr;
    for (const Ref<ModelNode>& child : root.Children()) {
        if (ModelNode* found = FindNodeOfView(*child, view)) return found;
    }
    return &root;
}

}  // namespace foyer
