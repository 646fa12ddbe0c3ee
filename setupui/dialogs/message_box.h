// The message box: a title, a text and one or two buttons over the dimmed screen.
#pragma once

#include <string>

#include "engine/variables/save.h"
#include "foyer/post_manager.h"
#include "setupui/actions/message_box_actions.h"

namespace foyer {

// Arms the box with the action and shows it as an ordinary page; "Ok" carries the action out.
void ShowMessageBox(const Confirmation& texts, MessageBoxAction action);

// These wait for the answer, and then bring back the page that was shown. They may be nested. True for the first
// button, "Ok" or "Yes". Any type but Ok and YesNo has "Ok" and "Cancel".
bool RunMessageBox(std::u16string title, std::u16string text, BoxType type);
bool MessageBoxTokenText(uint16_t title, std::u16string text, BoxType type = BoxType::Ok);
bool MessageBoxTokens(uint16_t title, uint16_t text, BoxType type = BoxType::Ok);

// The post manager's service while the graphical setup runs. The result is 0 for the first button, else 1.
EFI_STATUS EFIAPI MessageBoxStrings(const char16_t* title, const char16_t* message, BoxType type, uint8_t* result);

}  // namespace foyer
