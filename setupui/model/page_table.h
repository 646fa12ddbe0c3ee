// A page is a constant table, a row for each widget, nested by depth like an outline:
//
//     using namespace theme;
//     enum : ItemId { kNameField = 1 };
//
//     constexpr PageTableRow kRows[] = {
//         {0, Dialog().OnCancel(Close), {Like(kFullScreen)}},
//         {1, Image(), {Like(kDimLayer)}},
//         {1, Row(), {Bounds(200, 300, 600, 40)}},
//         {2, Label(str::kName), {Like(kBodyText), Width(200)}},
//         {2, Edit(SettingValueType::Text, Name, NameLimits, Rename), {Like(kEditField), Width(300)}, kNameField},
//         {1, Button(str::kOk, Accept), {Like(kDialogButton), Position(520, 534)}},
//     };
//
// BuildPage() makes the nodes. What needs a closure, or is not known before run time, is then added through ModelNode.
#pragma once

#include <array>

#include "gui/widgets/style.h"
#include "gui/widgets/widget_event.h"
#include "gui/widgets/widget_kind.h"
#include "gui/widgets/widget_options.h"
#include "setupui/model/tool_tip.h"

namespace foyer {

class ModelNode;

// Names a node within its page, for FindModelNode(). Most nodes need no name.
using ItemId = uint32_t;
inline constexpr ItemId kNoItemId = 0;

// A page's handler for this gets every key that its widgets had no use for, in place of the hot keys. Escape is not
// among them: it is WidgetEvent::Cancelled.
inline constexpr WidgetEvent kUnusedKeyEvent{0x100};

// A function that takes nothing, the node, or the node and what its widget reported.
class ItemHandler {
public:
    constexpr ItemHandler() = default;
    constexpr ItemHandler(void (*function)()) : plain_(function) {}
    constexpr ItemHandler(void (*function)(ModelNode&)) : withNode_(function) {}
    constexpr ItemHandler(void (*function)(ModelNode&, WidgetAction&)) : withAction_(function) {}

    void operator()(ModelNode& node, WidgetAction& action) const {
        if (plain_) plain_();
        if (withNode_) withNode_(node);
        if (withAction_) withAction_(node, action);
    }

private:
    void (*plain_)() = nullptr;
    void (*withNode_)(ModelNode&) = nullptr;
    void (*withAction_)(ModelNode&, WidgetAction&) = nullptr;
};

// What a row of the table is and does. Write it with the words below.
struct Item {
    struct Reaction {
        WidgetEvent event{};
        ItemHandler handler{};
    };
    static constexpr size_t kMaxReactions = 3;

    WidgetKind kind = WidgetKind::None;
    SettingValueType valueType = SettingValueType::None;
    uint16_t text = 0;  // tokens of the driver's own strings
    uint16_t tip = 0;
    TipFit tipFit = TipFit::OnlyWhole;
    bool hidesOverlay = false;
    SettingValue (*value)() = nullptr;  // both are asked again at every reload
    WidgetOptions (*options)() = nullptr;
    std::array<Reaction, kMaxReactions> reactions{};
    size_t reactionCount = 0;

    constexpr Item On(WidgetEvent event, ItemHandler handler) const {
        Item item = *this;
        item.reactions[item.reactionCount++] = {event, handler};
        return item;
    }
    constexpr Item OnActivate(ItemHandler handler) const { return On(WidgetEvent::Activated, handler); }
    // Without it, Escape on a page ends its modal loop, and otherwise is the Escape hot key's.
    constexpr Item OnCancel(ItemHandler handler) const { return On(WidgetEvent::Cancelled, handler); }
    // Once a second on the shown page's root, and as a panel's TimerTicks say. Pages out of sight get none.
    constexpr Item OnTimer(ItemHandler handler) const { return On(WidgetEvent::Timer, handler); }
    constexpr Item OnKey(ItemHandler handler) const { return On(kUnusedKeyEvent, handler); }

    // A tooltip, shown while the pointer is over the button.
    constexpr Item Tip(uint16_t token, TipFit fit = TipFit::OnlyWhole) const {
        Item item = *this;
        item.tip = token;
        item.tipFit = fit;
        return item;
    }

    // For a page's root: the on-screen keyboard steps aside while the page is shown.
    constexpr Item HidesOverlay() const {
        Item item = *this;
        item.hidesOverlay = true;
        return item;
    }
};

struct PageTableRow {
    int depth;  // one more than its parent's, which is the nearest such row above it
    Item item;
    Style style{};
    ItemId id = kNoItemId;
};

namespace style {

constexpr Item Widget(WidgetKind kind, SettingValueType type = SettingValueType::None,
                      SettingValue (*value)() = nullptr, WidgetOptions (*options)() = nullptr) {
    return {.kind = kind, .valueType = type, .value = value, .options = options};
}

constexpr Item TextWidget(WidgetKind kind, uint16_t token) {
    return {.kind = kind, .valueType = SettingValueType::Text, .text = token};
}

// Its children stand where their styles put them. It serves as a page's root too.
constexpr Item Panel() {
    return Widget(WidgetKind::Page);
}

// A page in which all arrow keys and Tab go round and round.
constexpr Item Dialog() {
    return Widget(WidgetKind::WrapPage);
}

// Its children flow from left to right, and on to further lines.
constexpr Item Row() {
    return Widget(WidgetKind::QuestionRow);
}

// These two scroll.
constexpr Item Column() {
    return Widget(WidgetKind::VerticalList);
}
constexpr Item Bar() {
    return Widget(WidgetKind::HorizontalList);
}

// A picture, or a plain area of its background colour.
constexpr Item Image() {
    return Widget(WidgetKind::StateImage);
}

constexpr Item Separator() {
    return Widget(WidgetKind::SeparatorLine);
}

constexpr Item Label(uint16_t token = 0) {
    return TextWidget(WidgetKind::TextLabel, token);
}
constexpr Item Label(SettingValue (*text)()) {
    return Widget(WidgetKind::TextLabel, SettingValueType::Text, text);
}

constexpr Item Button(uint16_t token = 0) {
    return TextWidget(WidgetKind::PushButton, token);
}
constexpr Item Button(uint16_t token, ItemHandler onActivate) {
    return Button(token).OnActivate(onActivate);
}

// In these three the handler finds what the user entered in WidgetAction::value. Afterwards the widget shows `value`
// again, so a handler refuses or corrects an entry simply by what it stores.
constexpr Item Edit(SettingValueType type, SettingValue (*value)(), WidgetOptions (*limits)(), ItemHandler onChange) {
    return Widget(WidgetKind::EditBox, type, value, limits).OnActivate(onChange);
}
constexpr Item Toggle(SettingValue (*value)(), ItemHandler onChange) {
    return Widget(WidgetKind::ToggleSwitch, SettingValueType::Boolean, value).OnActivate(onChange);
}
// A combo box or an option list.
constexpr Item Choice(WidgetKind kind, SettingValue (*value)(), WidgetOptions (*options)(), ItemHandler onChange) {
    return Widget(kind, SettingValueType::Choice, value, options).OnActivate(onChange);
}

}  // namespace style
}  // namespace foyer
