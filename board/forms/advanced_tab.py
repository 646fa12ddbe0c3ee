"""The Advanced tab: the board's devices, followed by the form sets of other drivers."""

from builders.forms import (
    Checkbox,
    ForEach,
    Form,
    GrayedWhen,
    HiddenWhen,
    Link,
    Numeric,
    OneOf,
    Separator,
    Submenu,
    Subtitle,
    Text,
)

from . import variables as v
from .variables import added_form_set_count, board, form_ids, setup

CPU = Form(
    form_ids.kCpuConfiguration,
    "CPU Configuration",
    Text("Processor", "Unknown", name="ProcessorName"),
    Separator(),
    OneOf(
        "Virtualization",
        "Lets a hypervisor use the processor's support for virtual machines.",
        board.virtualization,
        default="Disabled",
        factory_default="Enabled",
        token=195,
    ),
    OneOf(
        "No-Execute Protection",
        "Lets the operating system mark memory that must never run as code.",
        board.executeDisable,
        default="Enabled",
    ),
    OneOf(
        "Simultaneous Multithreading",
        "Runs two threads on each core.",
        board.multithreading,
        default="Enabled",
    ),
    OneOf(
        "Active Cores",
        "How many of the processor's cores the operating system is given.",
        board.activeCores,
        {"All": 0, "2": 2, "4": 4, "6": 6},
        default="All",
    ),
    Checkbox("Deep Idle States", "Lets idle cores switch themselves off.", board.idleStates, default=True),
)


def sata_port(index: int) -> list:
    enabled = board.sataPortEnabled[index]
    hot_plug_help = "Lets a drive be attached to this port, and removed, while the system runs."
    return [
        OneOf(f"SATA Port {index + 1}", "Switches this port on or off.", enabled, default="Enabled"),
        GrayedWhen(
            enabled == 0,
            Checkbox(f"SATA Port {index + 1} Hot Plug", hot_plug_help, board.sataHotPlug[index], default=False),
        ),
    ]


SATA = Form(
    10030,
    "SATA Configuration",
    OneOf("SATA Controller", "Switches all SATA ports on or off.", board.sataController, default="Enabled"),
    HiddenWhen(
        board.sataController == 0,
        OneOf(
            "SATA Mode",
            "RAID joins several drives into one. An operating system that was installed in one mode "
            "may not start in the other.",
            setup.sataRaidMode,
            ["AHCI", "RAID"],
            default="AHCI",
        ),
        Checkbox(
            "SMART Self Test",
            "Asks every drive for its health at power-on, and warns of one that expects to fail.",
            board.smartSelfTest,
            default=True,
        ),
        Separator(),
        map(sata_port, range(board.sataPortEnabled.count_)),
    ),
)

ONBOARD_DEVICES = Form(
    10031,
    "Onboard Devices",
    OneOf("HD Audio Controller", "Switches the board's sound on or off.", board.audioController, default="Enabled"),
    GrayedWhen(
        board.audioController == 0,
        OneOf(
            "Front Panel Type",
            "The standard that the case's headphone and microphone sockets follow.",
            board.frontPanelAudio,
            ["HD Audio", "AC97"],
            default="HD Audio",
        ),
    ),
    OneOf("LAN Controller", "Switches the board's network port on or off.", board.networkController, default="Enabled"),
    Checkbox("Serial Port", "Switches the serial header on or off.", board.serialPort, default=True),
    HiddenWhen(
        board.serialPort == 0,
        Numeric(
            "Serial Port Address",
            "The first of the port's eight I/O addresses, in hexadecimal from 2E8 to 3F8.",
            board.serialPortBase,
            minimum=0x2E8,
            maximum=0x3F8,
            step=8,
            hexadecimal=True,
            default=0x3F8,
        ),
        OneOf(
            "Serial Port Interrupt",
            "The interrupt line that the port uses.",
            board.serialPortIrq,
            {"IRQ 3": 3, "IRQ 4": 4},
            default="IRQ 4",
        ),
    ),
)

PCI = Form(
    10032,
    "PCI Subsystem",
    OneOf(
        "Above 4G Decoding",
        "Places the memory of 64-bit capable cards above 4 GB. Needed for several large graphics cards.",
        board.above4gDecoding,
        default="Disabled",
    ),
    HiddenWhen(
        board.above4gDecoding == 0,
        OneOf(
            "Resizable BAR",
            "Lets the processor reach all of a graphics card's memory at once.",
            board.resizableBar,
            default="Disabled",
        ),
    ),
    Numeric(
        "PCI Latency Timer",
        "Bus clocks for which a conventional PCI card may keep the bus, in hexadecimal from 10 to F8.",
        board.pciLatency,
        minimum=0x10,
        maximum=0xF8,
        hexadecimal=True,
        default=0x1A,
    ),
    Separator(),
    Subtitle("Link Speeds"),
    [
        OneOf(
            f"{slot} Slot Speed",
            "The fastest generation of PCI Express that this slot offers. Lower it for a card that is not found.",
            board.slotSpeed[index],
            ["Auto", "Gen 1", "Gen 2", "Gen 3", "Gen 4"],
            default="Auto",
        )
        for index, slot in enumerate(["PCIe x16", "PCIe x4", "M.2"])
    ],
)

USB = Form(
    10033,
    "USB Configuration",
    OneOf(
        "Legacy USB Support",
        "Lets software without USB drivers use a USB keyboard and mouse. Auto does so only when one is attached.",
        board.legacyUsb,
        ["Disabled", "Enabled", "Auto"],
        default="Enabled",
    ),
    Checkbox(
        "XHCI Hand-off",
        "Hands the USB controller over to an operating system that does not ask for it.",
        board.xhciHandOff,
        default=True,
    ),
    Submenu(
        "Switch single USB ports on or off.",
        Form(
            10034,
            "USB Port Control",
            [
                Checkbox(f"USB Port {index + 1}", "Switches this port on or off.", enabled, default=True)
                for index, enabled in enumerate(board.usbPortEnabled)
            ],
        ),
    ),
)

POWER = Form(
    10035,
    "Power Management",
    OneOf(
        "Restore After Power Loss",
        "What the system does when the mains power returns.",
        board.afterPowerLoss,
        ["Power Off", "Power On", "Last State"],
        default="Power Off",
        factory_default="Power On",
    ),
    OneOf(
        "Low Standby Power",
        "Draws less than half a watt while switched off. Nothing but the power button can then wake the system.",
        board.lowStandbyPower,
        default="Disabled",
    ),
    GrayedWhen(
        board.lowStandbyPower == 1,
        Checkbox("Wake by PCI Express", "Lets a card or the network port wake the system.", board.wakeOnPcie),
        Checkbox("Wake by Alarm", "Lets the real-time clock wake the system at a set time.", board.wakeOnAlarm),
    ),
    HiddenWhen(
        (board.lowStandbyPower == 1) | (board.wakeOnAlarm == 0),
        Numeric("Alarm Day", "The day of the month, or 0 for every day.", board.alarmDay, maximum=31, default=0),
        Numeric("Alarm Hour", "From 0 to 23.", board.alarmHour, maximum=23, default=7),
        Numeric("Alarm Minute", "From 0 to 59.", board.alarmMinute, maximum=59, default=30),
    ),
)

# The engine repeats a row for each driver that reports on its health, and for each controller of the chosen one.
HEALTH_CONTROLLERS = Form(
    10041,
    "Controller Health",
    Subtitle("Choose a controller to have its driver repair it, or to read what the driver reports."),
    ForEach(v.health_controller_count, Link("", "Repairs this controller, or shows what its driver reports on it.")),
)

DRIVER_HEALTH = Form(
    10040,
    "Driver Health",
    Subtitle("The drivers that report on the health of the devices that they manage."),
    ForEach(v.health_driver_count, Submenu("The controllers of this driver, and their health.", HEALTH_CONTROLLERS)),
)

ADVANCED = Form(
    form_ids.kAdvanced,
    "Advanced",
    Submenu("Virtualization, threads, cores and idle states.", CPU),
    Submenu("The SATA controller's mode and its ports.", SATA, token=527),
    Submenu("Sound, network and the serial port.", ONBOARD_DEVICES, token=3061),
    Submenu("Address decoding and the speed of the slots.", PCI),
    Submenu("USB support before the operating system starts, and single ports.", USB),
    Submenu("What switches the system on, and how much it draws while off.", POWER),
    Submenu("Drivers that report on their devices' health, and the repairs that they offer.", DRIVER_HEALTH),
    Separator(),
    ForEach(added_form_set_count, Link("", "Settings that this device's own driver offers.")),
)
