"""The Boot tab: how the system starts, and from what."""

from builders.forms import (
    Action,
    Checkbox,
    ForEach,
    Form,
    HiddenWhen,
    Link,
    Numeric,
    OneOf,
    Separator,
    String,
    Submenu,
    Subtitle,
)

from . import variables as v
from .variables import board, form_ids, setup

CsmMode = v.setup_h.CsmMode
QuietBoot = v.settings_h.QuietBoot
Policy = v.setup_h.OptionRomPolicy

# The engine replaces it by the options that exist.
PLACEHOLDER = ["Disabled"]

CONFIGURATION = Form(
    form_ids.kBootConfiguration,
    "Boot Configuration",
    OneOf(
        "Fast Boot",
        "Starts only the devices that the first boot option needs.",
        setup.fastBoot,
        default="Disabled",
        token=36,
    ),
    HiddenWhen(
        setup.fastBoot == 0,
        OneOf(
            "USB Support",
            "Which USB devices work during a fast boot. Without a keyboard, no key leads into setup.",
            setup.fastBootInputSupport,
            ["All Devices", "Keyboard and Mouse", "None"],
            default="Keyboard and Mouse",
        ),
    ),
    OneOf(
        "Boot Logo Display",
        "What the screen shows at power-on. Native size picks the display's own resolution for the logo.",
        v.engine_settings.quietBoot,
        {"Disabled": QuietBoot.TextScreen, "Enabled": QuietBoot.Logo, "Native Size": QuietBoot.LogoAtNativeResolution},
        default="Enabled",
    ),
    Numeric(
        "POST Delay Time (seconds)",
        "How long the power-on screen waits for a key that leads into setup. 65535 waits until a key is pressed.",
        v.boot_timeout,
        maximum=0xFFFF,
        default=5,
        token=1795,
    ),
    Checkbox("Bootup NumLock State", "Switches NumLock on at power-on.", board.numLock, default=True),
    Checkbox(
        "Wait for F1 on Error",
        "Stops at power-on until a warning has been acknowledged.",
        board.waitOnError,
        default=True,
        factory_default=False,
    ),
    OneOf(
        "Setup Mode",
        "The view in which setup opens. F7 switches between the two.",
        setup.startInSimplifiedView,
        ["Advanced Mode", "Jyx Mode"],
        default="Jyx Mode",
        needs_reset=False,
    ),
)


def option_rom(prompt: str, devices: str, field, default: str) -> OneOf:
    options = {
        "Ignore": Policy.Ignore,
        "Both, Legacy First": Policy.BothLegacyFirst,
        "Legacy Only": Policy.LegacyOnly,
        "UEFI Only": Policy.UefiOnly,
    }
    return OneOf(prompt, f"Which of their own drivers {devices} are started with.", field, options, default=default)


CSM = Form(
    10090,
    "Compatibility Support Module",
    OneOf(
        "Launch CSM",
        "Lets operating systems and cards that predate UEFI start. Auto switches it off while Secure Boot is on.",
        setup.csmRequest,
        {"Auto": CsmMode.Auto, "Enabled": CsmMode.Enabled, "Disabled": CsmMode.Disabled},
        default="Disabled",
    ),
    HiddenWhen(
        setup.csmRequest.among(CsmMode.Auto, CsmMode.Disabled),
        OneOf(
            "Boot Device Control",
            "Which kinds of boot option are offered.",
            setup.csmBootFilter,
            ["UEFI and Legacy", "Legacy Only", "UEFI Only"],
            default="UEFI and Legacy",
        ),
        option_rom("Boot from Network Devices", "network cards", setup.networkRomPolicy, "Legacy Only"),
        option_rom("Boot from Storage Devices", "storage controllers", setup.storageRomPolicy, "Legacy Only"),
        option_rom("Display Devices", "graphics cards", setup.videoRomPolicy, "Both, Legacy First"),
        option_rom("Other Expansion Devices", "all other cards", setup.otherRomPolicy, "Legacy Only"),
    ),
)


# What new_option.cpp says. It writes the drives' names into the empty ones.
NEW_OPTION_TEXTS = {
    "Created": "Option Created",
    "ListedAfterRestart": "The option has been stored. It is listed from the next start on.",
    "NotCreated": "Option Not Created",
    "NameAndPathNeeded": "Enter a name and a file path first.",
    "FileNotFound": "No drive has a file with this path.",
    "NotStored": "The option could not be stored.",
    "ChooseDrive": "Select a Drive",
    "ChooseDriveHelp": "Several drives have this file.",
} | {f"Drive{number}": "" for number in range(1, 9)}


def add_option_form(form_id: int, kind: str, entry, example_path: str) -> Form:
    return Form(
        form_id,
        f"Add New {kind} Option",
        String("Name", "The name under which the option is listed.", entry.description, default=f"New {kind} Option"),
        String("File Path", "The file to start, from the root of its drive.", entry.path, default=example_path),
        Action(
            "Create",
            "Looks for the file on all drives and stores the option at once. It is listed from the next start on.",
            name=f"Create{kind}Option",
        ),
    )


def delete_option_form(form_id: int, kind: str, choice) -> Form:
    help_text = "Choose the option to delete. It is gone for good once the changes are saved."
    return Form(
        form_id,
        f"Delete {kind} Option",
        ForEach(v.single_row, OneOf(f"Delete {kind} Option", help_text, choice, PLACEHOLDER)),
    )


LEGACY_PRIORITIES = Form(
    10091,
    "Legacy Device Priorities",
    ForEach(
        v.legacy_device_count,
        OneOf("Boot Option #%d", "The order in which this group's devices are tried.", v.legacy_order, PLACEHOLDER),
    ),
)

DRIVER_OPTIONS = Form(
    10094,
    "Driver Options",
    Subtitle("Driver Option Priorities"),
    ForEach(
        v.driver_option_count,
        OneOf("Driver Option #%d", "The order in which drivers are loaded from files.", v.driver_order, PLACEHOLDER),
    ),
    Separator(),
    Submenu(
        "Load a driver from a file at every start.",
        add_option_form(10095, "Driver", v.new_driver_option, "\\EFI\\Drivers\\Driver.efi"),
    ),
    Submenu("Remove a driver option.", delete_option_form(10096, "Driver", v.driver_option_to_delete)),
)

BOOT = Form(
    form_ids.kBoot,
    "Boot",
    Submenu("Fast boot, the logo, and how long the power-on screen waits.", CONFIGURATION, token=38),
    Submenu("Support for operating systems and cards that predate UEFI.", CSM, token=2463),
    Submenu("Drivers that are loaded from files before the system boots.", DRIVER_OPTIONS, token=1240),
    Separator(),
    Subtitle("Boot Option Priorities"),
    ForEach(
        v.boot_option_count,
        OneOf(
            "Boot Option #%d",
            "The order in which boot options are tried. Choosing an option swaps it with the one in this place.",
            v.boot_order,
            PLACEHOLDER,
        ),
    ),
    ForEach(v.legacy_group_count, Submenu("The order of the legacy devices of this kind.", LEGACY_PRIORITIES)),
    Submenu(
        "Make a boot option for a file on one of the drives.",
        add_option_form(10092, "Boot", v.new_boot_option, "\\EFI\\BOOT\\BOOTX64.EFI"),
    ),
    Submenu("Remove a boot option.", delete_option_form(10093, "Boot", v.boot_option_to_delete)),
    Separator(),
    Subtitle("Boot Override"),
    ForEach(v.boot_entry_count, Link("", "Boot this now, once, without changing the order.")),
)
