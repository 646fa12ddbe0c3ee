// The whole driver with its graphical setup open, worked as a user would. What the screen says is read from the nodes
// of the shown page.
//
//     TEST_F(SetupTest, Example) {
//         EnterSetup();
//         Open({u"Advanced", u"PCI Subsystem"});
//         Choose(u"Above 4G Decoding", u"Enabled");
//         EXPECT_TRUE(Shows(u"Resizable BAR"));
//     }
#pragma once

#include "board/forms/board_settings.h"
#include "setupui/model/model_node.h"
#include "tests/firmware/graphics.h"
#include "tests/support/boot_machine.h"

namespace foyer::test {

inline constexpr Key kEnter = CHAR_CARRIAGE_RETURN;
inline constexpr Key kEscape = Scan(SCAN_ESC);

// The board's own settings as "Setup" stores them.
board::BoardSettings StoredBoardSettings();

class SetupTest : public BootMachineTest {
protected:
    // Powers on straight into setup, giving the password when one is asked for.
    void EnterSetup(const std::string& boardOptions = {}, std::u16string_view password = {});
    Guest& Machine() { return *machine_; }
    // The screen's only mode, from the next EnterSetup() on.
    Resolution screen = {1024, 768};
    // Runs in the next EnterSetup() without a password, once the driver has started and before the boot manager calls.
    std::function<void()> beforeHandOver;

    void Press(std::initializer_list<Key> keys);
    void Press(Key key) { Press({key}); }
    // A button, a label or a line of a list, by its whole text.
    void Click(std::u16string_view text);

    // A tab, and then sub-menus.
    void Open(std::initializer_list<std::u16string_view> path);
    // These four find the question's row on the current form with the arrow keys. An option is named by how it begins.
    void Focus(std::u16string_view prompt);
    void Activate(std::u16string_view prompt);
    void Choose(std::u16string_view prompt, std::u16string_view option);
    void Enter(std::u16string_view prompt, std::u16string_view text);

    // Every text of the shown page that is neither hidden nor dormant; a list gives all of its lines.
    static std::vector<std::u16string> Texts();
    static bool Shows(std::u16string_view text);
    // The shown page's nodes of this kind, hidden ones too, in the page's order.
    static std::vector<ModelNode*> NodesOfKind(WidgetKind kind);
    static std::u16string ValueOf(std::u16string_view prompt);

    // Runs code as another driver's callback would: inside setup's loop, where it may open dialogs. Returns when it has
    // ended or waits for the user.
    void RunInSetup(std::function<void()> code);

private:
    Guest* machine_ = nullptr;
    std::function<void()> pending_;
};

}  // namespace foyer::test
