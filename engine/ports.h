// What the engine needs from the folders above it.
#pragma once

#include <optional>

#include "base/secret.h"
#include "uefi/hii_types.h"

namespace foyer {

struct Confirmation;

// From the boot manager.

bool ConfirmWithUser(const Confirmation& confirmation);
void ReportSaveFailure(EFI_STATUS status);
void EnsurePostScreen();
void SetTitleAndVersionStrings();
// Ends the power-on screen's poll of the hot keys, which would otherwise take keys meant for setup.
void StopPostKeyTimer();
// The text in its stored form, filling a slot of `width` bytes. Empty when no stored form could be made: a password
// that could never be verified must not be stored.
SecretBytes EncodedPasswordCopy(std::u16string_view text, size_t width);

// From the text-mode setup. All of these are harmless when it is not running.

// The page that it shows; nothing when it is not running.
std::optional<uint16_t> TextSetupPage();
void RedrawTextSetup();
// All values have been replaced: redraw, and abandon the focused control's edit.
void TextSetupValuesReplaced();
// Ends it; from a deeply nested hand-shake, only takes back its request to exit.
void ReleaseTextSetup();

// From the graphical setup.

EFI_STATUS EnterGraphicalSetup();
uint16_t ShownEnginePage();
// Builds the models of the pages from `first` up to, but not including, `end`.
void BuildFormPageNodes(uint16_t first, uint16_t end);
void ShowFormPage(uint16_t page);
// Each arms its question; the action runs when the user agrees.
void ConfirmResetWithoutSaving();
void ConfirmSaveAndExit();
void ConfirmExitWithoutSaving();
// Goes to the shown form's parent; at the top, asks whether to exit.
void ExitCurrentForm();

}  // namespace foyer
