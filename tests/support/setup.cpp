#include "tests/support/setup.h"

#include "base/text.h"
#include "engine/post_state.h"
#include "foyer/setup_variable.h"
#include "gui/gui_state.h"
#include "setupui/model/page_display.h"
#include "setupui/pages/simplified_page.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

constexpr int kMostRows = 100;

bool IsInSight(const ModelNode& node) {
    for (const ModelNode* outer = &node; outer != nullptr; outer = outer->Parent()) {
        if (outer->IsDormant() || outer->ShownState() == WidgetState::Hidden) return false;
    }
    return true;
}

std::vector<std::u16string> OptionsOf(const ModelNode& node) {
    const auto* options = std::get_if<OptionTexts>(&node.ShownOptions());
    return options != nullptr ? options->items : std::vector<std::u16string>();
}

std::u16string TextOf(const ModelNode& node) {
    const SettingValue& value = node.ShownValue();
    if (const auto* text = std::get_if<std::u16string>(&value)) return *text;
    if (const auto* on = std::get_if<bool>(&value)) return *on ? u"On" : u"Off";
    if (const auto* option = std::get_if<OptionIndex>(&value)) return OptionsOf(node).at(option->index);
    const auto* number = std::get_if<int64_t>(&value);
    const auto* range = std::get_if<NumberRange>(&node.ShownOptions());
    if (number == nullptr) return {};
    return range != nullptr && range->format == NumberFormat::Hexadecimal ? UnsignedText(*number, 16)
                                                                          : SignedText(*number);
}

ModelNode* FindText(std::u16string_view text) {
    return FindNode(*ShownPage(), [text](ModelNode& node) { return IsInSight(node) && TextOf(node) == text; });
}

ModelNode* FindRow(std::u16string_view prompt) {
    const ModelNode* label = FindNode(*ShownPage(), [prompt](ModelNode& node) {
        return node.Parent() && node.Parent()->Descriptor().control && IsInSight(node) && TextOf(node) == prompt;
    });
    return label != nullptr ? label->Parent() : nullptr;
}

}  // namespace

board::BoardSettings StoredBoardSettings() {
    const auto setup = VariableBytes(kSetupVariableName, kSetupVariableGuid);
    return LoadAt<board::BoardSettings>(setup, offsetof(SetupVariable, board41)).value();
}

void SetupTest::EnterSetup(const std::string& boardOptions, std::u16string_view password) {
    SetVideoModes({screen});
    const std::string options = "boot-flow=4 without=drive-scan " + boardOptions;
    if (password.empty()) {
        StartDriver(options);
        if (beforeHandOver) beforeHandOver();
        machine_ = &HandOver();
    } else {
        machine_ = &StartAndHandOver(options);
        ASSERT_TRUE(Machine().RunUntil([] { return ScreenShows(u"Enter Password"); })) << ScreenDump();
        Machine().Type(password);
        Machine().Press(kEnter);
    }
    ASSERT_TRUE(Machine().RunUntil([] { return Post().state == PostState::GraphicalSetup; }));
    Machine().Settle();
    if (IsJyxPageShown()) Press(Scan(SCAN_F7));
    CGuiState::GetInstance().AddTimer(1, [this] {
        if (pending_) std::exchange(pending_, nullptr)();
    });
}

void SetupTest::Press(std::initializer_list<Key> keys) {
    for (const Key key : keys) Machine().Press(key);
}

void SetupTest::Click(std::u16string_view text) {
    const ModelNode* node = FindText(text);
    ASSERT_NE(node, nullptr) << Narrow(text) << " is not among " << testing::PrintToString(Texts());
    const gfx::Point at = CentreOf(node->GetView());
    for (const uint8_t buttons : {0, 1, 0}) {
        QueuePointer(at, buttons);
        Machine().Settle();
    }
}

void SetupTest::Open(std::initializer_list<std::u16string_view> path) {
    Click(*path.begin());
    Machine().RunFor(1s);
    for (const std::u16string_view submenu : std::span(path).subspan(1)) Activate(submenu);
}

void SetupTest::Focus(std::u16string_view prompt) {
    ModelNode* row = FindRow(prompt);
    ASSERT_NE(row, nullptr) << Narrow(prompt) << " is not among " << testing::PrintToString(Texts());
    const auto& rows = row->Parent()->Children();
    for (int steps = 0; steps < kMostRows; ++steps) {
        ModelNode* focused = FocusedNode() != nullptr ? FocusedNode()->Parent() : nullptr;
        if (focused == row) return;
        const auto place = std::ranges::find(rows, Ref(focused));
        Press(Scan(place != rows.end() && place > std::ranges::find(rows, Ref(row)) ? SCAN_UP : SCAN_DOWN));
    }
    FAIL() << "the arrow keys do not reach " << Narrow(prompt);
}

void SetupTest::Activate(std::u16string_view prompt) {
    Focus(prompt);
    Press(kEnter);
}

void SetupTest::Choose(std::u16string_view prompt, std::u16string_view option) {
    ASSERT_NO_FATAL_FAILURE(Focus(prompt));
    const auto options = OptionsOf(*FocusedNode());
    const auto wanted = std::ranges::find_if(options, [option](const auto& text) { return text.starts_with(option); });
    ASSERT_NE(wanted, options.end()) << Narrow(option) << " is not among " << testing::PrintToString(options);
    Press({kEnter, Scan(SCAN_HOME)});
    for (auto line = options.begin(); line != wanted; ++line) Press(Scan(SCAN_DOWN));
    Press(kEnter);
}

void SetupTest::Enter(std::u16string_view prompt, std::u16string_view text) {
    Focus(prompt);
    for (const char16_t character : text) Press(character);
    Press(kEnter);
}

std::vector<std::u16string> SetupTest::Texts() {
    std::vector<std::u16string> texts;
    FindNode(*ShownPage(), [&texts](ModelNode& node) {
        if (!IsInSight(node)) return false;
        for (const auto& text : node.Kind() == WidgetKind::OptionList ? OptionsOf(node) : std::vector{TextOf(node)}) {
            if (!text.empty()) texts.push_back(text);
        }
        return false;
    });
    return texts;
}

std::vector<ModelNode*> SetupTest::NodesOfKind(WidgetKind kind) {
    std::vector<ModelNode*> nodes;
    FindNode(*ShownPage(), [&nodes, kind](ModelNode& node) {
        if (node.Kind() == kind) nodes.push_back(&node);
        return false;
    });
    return nodes;
}

bool SetupTest::Shows(std::u16string_view text) {
    return std::ranges::any_of(Texts(), [text](const auto& shown) { return shown.find(text) != shown.npos; });
}

std::u16string SetupTest::ValueOf(std::u16string_view prompt) {
    const ModelNode* row = FindRow(prompt);
    return row != nullptr ? TextOf(*row->Children().back()) : u"(no such row)";
}

void SetupTest::RunInSetup(std::function<void()> code) {
    pending_ = std::move(code);
    Machine().RunUntil([this] { return !pending_; });
    Machine().Settle();
}

}  // namespace foyer::test
