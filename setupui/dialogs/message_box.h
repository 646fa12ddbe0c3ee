// The message box: a title, a text and two buttons over the dimmed screen.
#pragma once

#include "engine/variables/save.h"
#include "foyer/post_manager.h"

namespace foyer {

// What the buttons of an armed box do.
enum class MessageBoxAction : uint32_t {
    ExitWithoutSaving = 2,
    SaveAndReset = 9,
    SaveBootOrder = 15,
    DiscardAndLeaveForm = 16,
    Notice = 20,
    LeaveBootOverride = 24,
};

// Arms the box and shows it as an ordinary page; the action runs when the user agrees.
void ShowMessageBox(const Confirmation& text, MessageBoxAction action);

// The post manager's service while the graphical setup runs.
EFI_STATUS EFIAPI MessageBoxStrings(const char16_t* title, const char16_t* message, BoxType type, uint8_t* result);

}  // namespace foyer
