// For the tests of the widgets that show and edit values.
#pragma once

#include "gui/text/label.h"
#include "tests/gui/widgets/container_fixture.h"

namespace foyer::test {

inline constexpr Key kEnter = CHAR_CARRIAGE_RETURN;
inline constexpr Key kBackspace = CHAR_BACKSPACE;
inline constexpr Key kEscape = Scan(SCAN_ESC);
inline constexpr Key kUp = Scan(SCAN_UP);
inline constexpr Key kDown = Scan(SCAN_DOWN);
inline constexpr Key kLeft = Scan(SCAN_LEFT);
inline constexpr Key kRight = Scan(SCAN_RIGHT);

class ControlTest : public ContainerTest {
protected:
    using Values = std::vector<SettingValue>;

    template <typename Widget>
    Widget* MakeFilled(Style style, SettingValueType type, SettingValue value, WidgetOptions options = {},
                       CWidget* parent = nullptr) {
        Widget* widget = Make<Widget>(parent, style);
        widget->SetOptions(std::move(options));
        widget->SetValueType(type);
        widget->SetValue(std::move(value));
        widget->SetFocusable(true);
        widget->RegisterFocus();
        Focus(widget);
        return widget;
    }

    template <typename Widget>
    Widget* MakeWithText(Style style, std::u16string text) {
        return MakeFilled<Widget>(style, SettingValueType::Text, std::move(text));
    }

    // Of the Activated events since the last call.
    Values Committed() {
        Values values;
        for (const Reported& report : Take(WidgetEvent::Activated)) values.push_back(report.action.value);
        return values;
    }

    std::vector<int> Arguments(WidgetEvent event) {
        std::vector<int> arguments;
        for (const Reported& report : Take(event)) arguments.push_back(report.action.argument.value_or(-1));
        return arguments;
    }
};

}  // namespace foyer::test
