"""The Main tab: what this system is, the language, the clock and the passwords."""

from builders.forms import Access, Date, ForEach, Form, OneOf, Password, Separator, String, Submenu, Subtitle, Text, Time

from .variables import board, engine_settings, form_ids, language, language_codes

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
)

MAIN = Form(
    form_ids.kMain,
    "Main",
    Subtitle("BIOS Information"),
    Text("Motherboard", "KRG M100-BASE SERIES"),
    Text("BIOS Version", "1804 x64"),
    Text("Build Date", "07/29/2019"),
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
