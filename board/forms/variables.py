"""The engine's variable list. The driver knows most positions by number."""

from builders.forms import Header, Kind, Special, Storage, Variable

var = Header("engine/variables/numbers.h")
form_ids = Header("foyer/main_form_set.h")
setup_h = Header("foyer/setup_variable.h")
engine_h = Header("foyer/engine_variables.h")
settings_h = Header("foyer/engine_settings.h")
boot_h = Header("foyer/boot_variables.h")
board_h = Header("board/forms/board_settings.h")
fan_h = Header("foyer/fan_settings.h")
lighting_h = Header("foyer/lighting_setting.h")
drive_h = Header("foyer/drive_security.h")

GLOBAL = Header("uefi/runtime_services.h").EFI_GLOBAL_VARIABLE_GUID
BOARD = board_h.kBoardVariablesGuid

VARIABLES = []


def variable(*arguments, **options) -> Variable:
    VARIABLES.append(Variable(*arguments, **options))
    return VARIABLES[-1]


# Settings
setup = variable(
    0,
    setup_h.kSetupVariableName,
    setup_h.kSetupVariableGuid,
    Storage.SETTING,
    setup_h.SetupVariable,
    seeded=True,
    needs_reset=True,
    initial={"csmMode": setup_h.CsmMode.Disabled, "performanceMode": 1},
)
board = setup.board41.holding(board_h.BoardSettings)
memory = setup.board252.holding(board_h.MemorySettings)

engine_settings = variable(
    var.kEngineSettings,
    settings_h.kEngineSettingsName,
    settings_h.kEngineSettingsGuid,
    Storage.PRIVATE_SETTING,
    settings_h.EngineSettings,
    seeded=True,
)
language = variable(var.kLanguage, "PlatformLang", GLOBAL, Storage.SETTING)
# Not the standard's "Timeout", which the firmware under us rewrites at every start.
boot_timeout = variable(var.kBootTimeout, "BootTimeout", BOARD, Storage.SETTING, seeded=True)
boot_order = variable(var.kBootOrder, "BootOrder", GLOBAL, Storage.SETTING)
driver_order = variable(var.kDriverOrder, "DriverOrder", GLOBAL, Storage.SETTING)
legacy_order = variable(var.kLegacyDevOrder, "LegacyDevOrder", boot_h.kLegacyDevOrderGuid, Storage.SETTING)
variable(var.kUserDefaults, engine_h.kUserDefaultsName, engine_h.kUserDefaultsGuid, Storage.PRIVATE_SETTING)



def fan_settings() -> bytes:
    """Every fan on automatic control with the "Standard" curve, and a gentle manual curve to start editing from."""
    block = bytes([1, 0, 0, 0, 2, 65, 85, 55, 55, 60, 70, 45, 45, 40, 65, 0, 0, 0])
    return block * 5


def fan_presets() -> bytes:
    """The "Standard" curves: two slopes from 30 to 70 degrees, or one from 25 to 60; "Turbo" 5 degrees earlier,
    "Silent" 10 later. Duties run from 0 to 255 here."""
    drive_type_0 = bytes([30, 50, 70, 80, 90, 60, 160, 200, 230])
    drive_type_1 = bytes([25, 60, 70, 80, 90, 150, 200, 220, 240])
    return (drive_type_0 + drive_type_1) * 5 + bytes([5] * 10) + bytes([10] * 10)


fans = variable(
    40,
    fan_h.kFanSettingsName,
    setup_h.kSetupVariableGuid,
    Storage.SETTING,
    board_h.FanSettingBytes,
    seeded=True,
    initial={"bytes": fan_settings()},
)
fan_presets_variable = variable(
    41,
    fan_h.kFanPresetsName,
    setup_h.kSetupVariableGuid,
    Storage.SETTING,
    board_h.FanPresetBytes,
    seeded=True,
    initial={"bytes": fan_presets()},
)
overclock = variable(
    42,
    "VARSTORE_OCMR_SETTINGS_NAME",
    "C05FBA7D-7A92-49E0-BCEE-233B14DCA803",
    Storage.SETTING,
    board_h.OverclockBytes,
    seeded=True,
)

lighting = variable(
    43,
    lighting_h.kLightingSettingName,
    setup_h.kSetupVariableGuid,
    Storage.SETTING,
    lighting_h.LightingSetting,
    seeded=True,
    initial={"mode": lighting_h.LightingMode.On, "effects": lighting_h.LightingMode.On},
)

# What drivers publish
facts = variable(21, board_h.kBoardFactsName, BOARD, Storage.STATUS, board_h.BoardFacts, seeded=True)
variable(var.kTextTable, "TextTable", BOARD, Storage.STATUS)
# The drive that setup shows; it begins with the count of drives.
drive_security = variable(
    var.kDriveSecurity,
    engine_h.kDriveSecurityName,
    engine_h.kDriveSecurityGuid,
    Storage.STATUS,
    drive_h.DriveSecurityState,
    special=Special(Kind.DRIVE_SECURITY),
)
variable(16, "ResetAfterSetup", BOARD, Storage.VOLATILE, store_id=0xF017)


# The lengths of lists. The GUID tells the engine what the rows are.
def count(number: int, name: str, guid: str, kind: Kind) -> Variable:
    return variable(number, name, guid, Storage.STATUS, special=Special(kind))


boot_option_count = count(var.kBootOptionCount, "BootManager", boot_h.kBootManagerGuid, Kind.BOOT_ENTRY)
boot_entry_count = count(var.kBootEntryCount, "BootNowCount", boot_h.kBootNowCountGuid, Kind.BOOT_ENTRY)
driver_option_count = count(var.kDriverOptionCount, "DriverManager", boot_h.kDriverManagerGuid, Kind.DRIVER_ORDER)
legacy_group_count = count(var.kBbsGroupCount, "LegacyDev", boot_h.kLegacyDevOrderGuid, Kind.LEGACY_GROUP)
legacy_device_count = count(var.kBbsDeviceCount, "LegacyGroup", boot_h.kLegacyDevOrderGuid, Kind.LEGACY_GROUP)
language_codes = count(var.kLanguageCodes, "PlatformLangCodes", GLOBAL, Kind.LANGUAGE)
added_form_set_count = count(
    var.kDynamicPageCount, engine_h.kDynamicPageCountName, engine_h.kDynamicPageCountGuid, Kind.ADDED_FORM_SET
)
health_driver_count = count(36, board_h.kDriverHealthCountName, board_h.kDriverHealthCountGuid, Kind.DRIVER_HEALTH)
health_controller_count = count(
    37, engine_h.kHealthControllerCountName, engine_h.kHealthControllerCountGuid, Kind.CONTROLLER_HEALTH
)
single_row = variable(
    19,
    "SingleRow",
    "CB3E7016-A5D9-4C24-9B80-F6127D4AE853",
    Storage.STATUS,
    board_h.RowCount,
    seeded=True,
    initial={"count": 1},
    special=Special(Kind.BOOT_ENTRY),
)

# Deeds
quick_action = variable(
    17, "QuickAction", "3E8B5D27-61F4-49AC-8C93-07D2A6F1B4E0", Storage.SCRATCH, special=Special(Kind.QUICK_ACTION)
)
shell = variable(
    20,
    "LaunchShell",
    "95A1C6F8-2E70-4B5D-A34F-C8E90B7D2136",
    Storage.SCRATCH,
    special=Special(paths=("\\Shell.efi", "\\Shellx64.efi")),
)

# What is typed or picked on the way to adding and deleting options
new_boot_option = variable(var.kAddBootOption, board_h.kNewBootOptionName, BOARD, Storage.SCRATCH, board_h.NewOption)
new_driver_option = variable(
    var.kAddDriverOption, board_h.kNewDriverOptionName, BOARD, Storage.SCRATCH, board_h.NewOption
)
boot_option_to_delete = variable(var.kDeleteBootOption, "DeleteBootOption", BOARD, Storage.SCRATCH)
driver_option_to_delete = variable(var.kDeleteDriverOption, "DeleteDriverOption", BOARD, Storage.SCRATCH)
