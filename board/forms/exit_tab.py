"""The Exit tab."""

from builders.forms import Deed, Form, Header, Separator, Subtitle

from .variables import form_ids, quick_action, shell

QuickAction = Header("foyer/quick_action.h").QuickAction


def action(number: int, prompt: str, help_text: str) -> Deed:
    return Deed(quick_action, number, prompt, help_text)


EXIT = Form(
    form_ids.kExit,
    "Exit",
    action(QuickAction.ReviewAndSave, "Save Changes & Reset", "List the changes, save them and restart the system."),
    action(QuickAction.SaveAndExit, "Save Changes & Exit", "Save the changes, and restart only if one of them needs it."),
    action(QuickAction.ExitWithoutSaving, "Discard Changes & Exit", "Leave setup without saving, and go on booting."),
    action(QuickAction.ResetWithoutSaving, "Discard Changes & Reset", "Restart the system without saving."),
    Separator(),
    Subtitle("Stay in Setup"),
    action(QuickAction.Save, "Save Changes", "Save the changes made so far."),
    action(QuickAction.LoadPreviousValues, "Discard Changes", "Return every setting to its saved value."),
    action(QuickAction.LoadOptimizedDefaults, "Load Optimized Defaults", "Return every setting to its default."),
    action(QuickAction.SaveUserDefaults, "Save as User Defaults", "Keep the present settings to come back to."),
    action(QuickAction.RestoreUserDefaults, "Restore User Defaults", "Return to the settings kept as user defaults."),
    Separator(),
    Deed(shell, 1, "Launch EFI Shell from USB Drives", "Start Shell.efi or Shellx64.efi from the root of any drive."),
)
