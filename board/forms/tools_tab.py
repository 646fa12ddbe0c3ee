"""The Tool tab."""

from builders.forms import Action, Deed, Form, Header, OneOf, Separator, Submenu, Subtitle, Text

from .variables import form_ids, quick_action, setup

QuickAction = Header("foyer/quick_action.h").QuickAction

MEMORY_INFORMATION = Form(
    form_ids.kMemoryInformation,
    "Memory Information",
    Subtitle("Installed Memory"),
    Text("Total Size", "Unknown", name="MemorySize"),
    Text("Type", "DDR4 SDRAM, unbuffered"),
    Text("Rated Voltage", "1.20 V"),
    Separator(),
    Subtitle("Standard Timings"),
    Text("DDR4-2133", "15-15-15-36"),
    Text("DDR4-2400", "17-17-17-39"),
    Text("DDR4-2666", "19-19-19-43"),
)

TOOLS = Form(
    form_ids.kTools,
    "Tool",
    Deed(
        quick_action,
        QuickAction.FirmwareUpdate,
        "Jyx Flash 3 Utility",
        "Update the BIOS from a USB drive or from the internet.",
    ),
    Action(
        "Vorn User Profile",
        "Save the current settings to a USB drive as a profile, or load a saved profile.",
        name="UserProfile",
    ),
    Submenu("What the memory modules say about themselves.", MEMORY_INFORMATION),
    OneOf(
        "Setup Animation",
        "Lets pages slide in when the tab changes.",
        setup.pageTransitionsOff,
        {"Disabled": 1, "Enabled": 0},
        default="Enabled",
        needs_reset=False,
    ),
)
