// For the containers' tests: plain focusable boxes to put into them, and a record of what widgets report.
#pragma once

#include <gmock/gmock.h>

#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/widgets/style_words.h"
#include "gui/widgets/widget.h"
#include "tests/support/gui.h"

namespace foyer::test {

class Box final : public CReactiveWidget {
public:
    using CReactiveWidget::CReactiveWidget;

    bool Command(UiActionCode action) override { return CommandActivate(action); }
    void Activate() override { Report({.event = WidgetEvent::Activated}); }
};

class ContainerTest : public GuiTest {
protected:
    struct Reported {
        const void* sender;
        WidgetAction action;
    };

    // Early, so that a fixture's members can be widgets.
    ContainerTest() { GuiTest::SetUp(); }
    void SetUp() override {}

    // Bound and filled as a page model would, with the widget itself as its user data.
    template <typename Widget>
    Widget* Make(CWidget* parent, Style style) {
        Widget* widget = (parent ? parent->GetContentView() : Root())->template Add<Widget>();
        widget->SetUserData(widget);
        widget->ApplyProperties(BuildPropertyList(style));
        widget->SetCallback([this](void* sender, WidgetAction& action) { reports_.push_back({sender, action}); });
        widget->SetState(WidgetState::Normal);
        widget->RegisterFocus();
        return widget;
    }

    std::vector<Box*> MakeBoxes(CWidget* parent, int count, int width, int height) {
        std::vector<Box*> boxes;
        while (count-- > 0) boxes.push_back(Make<Box>(parent, {style::Size(width, height), style::Focusable()}));
        return boxes;
    }

    std::vector<Reported> Take(WidgetEvent event) {
        std::vector<Reported> taken = std::exchange(reports_, {});
        std::erase_if(taken, [event](const Reported& report) { return report.action.event != event; });
        return taken;
    }

    static CWidget* Focused() { return CWidget::Of(CGuiState::GetInstance().GetFocusGroup().GetFocus()); }
    static void Focus(const CWidget* widget) { CGuiState::GetInstance().SetFocus(widget->GetView()); }

    static void Pass(Duration elapsed = {}) {
        AdvanceClock(elapsed);
        CGuiState::GetInstance().ModalOnePass();
    }

    // Until every animation has ended and the screen is up to date.
    static void Rest() {
        while (CAnimationManager::GetInstance().IsRunning()) Pass(50ms);
        Settle();
    }

    // Returns the widget that has the focus afterwards.
    static CWidget* Hit(Key key) {
        Press(key);
        Rest();
        return Focused();
    }
    static CWidget* HitScan(uint16_t scanCode) { return Hit(Scan(scanCode)); }

    // Straight to the toolkit: a pass of the loop takes time, and would blur the velocities.
    static void Pointer(gfx::Point at, PointerState state = PointerState::Released) {
        CGuiState::GetInstance().DispatchPointer(MakePointerRecord(at, state));
        CUpdateQueue::GetInstance().Flush();
    }

    // Equal steps at equal intervals; the release follows the last at once.
    static void Swipe(gfx::Point from, gfx::Point step, int steps, Duration interval = 10ms) {
        Pointer(from, PointerState::Left);
        while (steps-- > 0) {
            AdvanceClock(interval);
            Pointer(from = from + step, PointerState::Left);
        }
        Pointer(from);
    }

private:
    std::vector<Reported> reports_;
};

}  // namespace foyer::test
