"""The Main tab: what this system is, the language, the clock and the passwords."""

from builders.forms import (
    Access,
    Date,
    ForEach,
    Form,
    GrayedWhen,
    OneOf,
    Password,
    Separator,
    String,
    Submenu,
    Subtitle,
    Text,
    Time,
)

from .variables import board, drive_security, engine_settings, form_ids, language, language_codes

drive = drive_security


def drive_fact(prompt: str, field, options=("No", "Yes")) -> OneOf:
    return OneOf(prompt, "What the drive reports of its security.", field, list(options), read_only=True)


def drive_password(prompt: str, field, help_text: str) -> Password:
    # Empty is allowed, since that is how a drive's password is removed.
    return Password(prompt, help_text, field, shortest=0, access=Access.GRAYED_FOR_USERS)


# The engine repeats it for each drive that locks with a password, and fills it with that drive's state.
DRIVE = Form(
    10022,
    "Hard Drive Security",
    Subtitle("A drive with a user password locks at power-off and asks for it at the next power-on."),
    Separator(),
    drive_fact("Security Supported", drive.supported),
    drive_fact("Security Enabled", drive.enabled),
    drive_fact("Security Locked", drive.locked),
    drive_fact("Security Frozen", drive.frozen),
    drive_fact("User Password Status", drive.userPasswordSet, ("Not Installed", "Installed")),
    drive_fact("Master Password Status", drive.masterPasswordUsable, ("Not Installed", "Installed")),
    Separator(),
    GrayedWhen(
        (drive.locked != 0) | (drive.frozen != 0),
        drive_password(
            "Set User Password",
            drive.userPassword,
            "Locks the drive with a password of up to 32 characters; upper and lower case count as the same. "
            "To remove it, enter the current one and leave the new one empty.",
        ),
        drive_password(
            "Set Master Password",
            drive.masterPassword,
            "Opens the drive when its user password is lost. Up to 32 characters.",
        ),
    ),
)

SECURITY = Form(
    10020,
    "Security",
    Subtitle("With only the administrator password set, it is asked for when setup is entered."),
    Subtitle("With the user password set, a password is also needed to start the system."),
    Separator(),
    Password(
        "Administrator Password",
        "Protects setup. Use 3 to 20 characters; upper and lower case count as the same. "
        "To remove the password, leave the new one empty.",
        engine_settings.adminPassword,
        access=Access.GRAYED_FOR_USERS,
    ),
    Password(
        "User Password",
        "Protects starting the system, and gives limited access to setup. Use 3 to 20 characters. "
        "To remove the password, leave the new one empty.",
        engine_settings.userPassword,
    ),
    String(
        "Asset Tag",
        "An inventory number of up to 16 characters, which the operating system can read.",
        board.assetTag,
        default="Not set",
        access=Access.GRAYED_FOR_USERS,
    ),
    Separator(),
    Subtitle("Hard Drive Security"),
    ForEach(drive.driveCount, Submenu("Set or remove this drive's user and master passwords.", DRIVE)),
)

MAIN = Form(
    form_ids.kMain,
    "Main",
    Subtitle("BIOS Information"),
    Text("Motherboard", "KRG M100-BASE SERIES"),
    Text("BIOS Version", "Unknown", name="BiosVersion"),
    Text("Build Date", "Unknown", name="BuildDate"),
    Separator(),
    Subtitle("Processor and Memory"),
    Text("Processor", "Unknown", name="ProcessorName"),
    Text("Total Memory", "Unknown", name="MemorySize"),
    Separator(),
    ForEach(language_codes, OneOf("System Language", "Choose the language of setup.", language, ["English"])),
    Date("System Date", "The date of the real-time clock. Click the clock at the top left to set it."),
    Time("System Time", "The time of the real-time clock. Click the clock at the top left to set it."),
    Submenu("Set the passwords that protect setup and starting the system.", SECURITY),
)
