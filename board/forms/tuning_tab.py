"""The Tuning tab: clocks and voltages. The fixed tokens are those of the default favourites and the voltage read-outs."""

from builders.forms import Checkbox, Form, GrayedWhen, HiddenWhen, Numeric, OneOf, Separator, Submenu, Subtitle

from .memory_timings import MEMORY_TIMINGS
from .variables import board, form_ids, overclock

AUTO, MANUAL, OFFSET = 0, 1, 2


def rail(slot: int, token: int, prompt: str, supplies: str, millivolts: range) -> OneOf:
    options = ["Auto", *(f"{value / 1000:.3f} V" for value in millivolts)]
    help_text = f"The voltage that supplies {supplies}. Too high a voltage shortens the life of the hardware."
    return OneOf(prompt, help_text, board.voltages[slot], options, default="Auto", token=token)


POWER_DELIVERY = Form(
    10412,
    "Power Delivery",
    OneOf(
        "CPU Load-line Calibration",
        "Counters the drop of the core voltage under load. Higher levels keep the voltage steadier "
        "and make the processor and the regulators run warmer.",
        board.loadLineCalibration,
        ["Auto", *(f"Level {level}" for level in range(1, 6))],
        default="Auto",
    ),
    OneOf(
        "CPU Current Capability",
        "How far the processor may exceed its rated current before the regulators protect themselves.",
        board.currentCapability,
        ["100%", "110%", "120%", "130%"],
        default="100%",
    ),
    OneOf(
        "VRM Switching Frequency",
        "A higher frequency answers load changes faster; a lower one wastes less power.",
        board.switchingFrequencyMode,
        {"Auto": AUTO, "Manual": MANUAL},
        default="Auto",
    ),
    HiddenWhen(
        board.switchingFrequencyMode == AUTO,
        Numeric(
            "Fixed VRM Frequency (kHz)",
            "From 200 to 600 kHz.",
            board.switchingFrequencyKhz,
            minimum=200,
            maximum=600,
            step=50,
            default=300,
        ),
    ),
)

TUNING = Form(
    form_ids.kTuning,
    "Tuning",
    OneOf(
        "Overclock Tuner",
        "Auto runs the processor and the memory at their rated clocks. Manual lets you set the base clock.",
        board.overclockTuner,
        {"Auto": AUTO, "Manual": MANUAL},
        default="Auto",
        token=2006,
    ),
    HiddenWhen(
        board.overclockTuner == AUTO,
        Numeric(
            "Base Clock (MHz)",
            "The clock from which those of the processor, the memory and the slots are made. From 96 to 118 MHz.",
            board.baseClockMhz,
            minimum=96,
            maximum=118,
            default=100,
        ),
    ),
    OneOf(
        "Memory Frequency",
        "The data rate of the memory. Rates above the modules' own may need looser timings or a higher voltage.",
        board.memoryFrequency,
        ["Auto", *(f"DDR4-{rate}" for rate in (2133, 2400, 2666, 2933, 3200, 3466, 3600, 3733, 4000))],
        default="Auto",
        token=2052,
    ),
    OneOf(
        "CPU Core Ratio",
        "Multiplies the base clock into the clock of all cores. A fixed ratio switches the boost off.",
        board.coreRatio,
        {"Auto": 0} | {f"x{ratio}": ratio for ratio in range(28, 47)},
        default="Auto",
    ),
    GrayedWhen(
        board.coreRatio != AUTO,
        Checkbox(
            "Core Performance Boost",
            "Lets cores run above their base clock while power and temperature allow it.",
            board.performanceBoost,
            default=True,
        ),
    ),
    # The performance modes of the simplified page set these two; changing either here makes the mode "Customized".
    Checkbox(
        "Performance Headroom",
        "Raises the processor's power and current limits, so that it boosts higher and for longer within its "
        "temperature limit.",
        overclock.performanceHeadroom,
        default=False,
    ),
    Checkbox(
        "Power Saving Mode",
        "Lowers the core voltage and switches regulator phases off under light load.",
        overclock.powerSaving,
        default=False,
    ),
    Submenu("Set the memory's timings by hand.", MEMORY_TIMINGS),
    Submenu("Set how the voltage regulators supply the processor.", POWER_DELIVERY),
    Separator(),
    Subtitle("Voltages"),
    OneOf(
        "CPU Core Voltage",
        "Offset mode shifts the voltage that the processor asks for. Manual mode holds one fixed voltage.",
        board.coreVoltageMode,
        {"Auto": AUTO, "Manual mode": MANUAL, "Offset mode": OFFSET},
        default="Auto",
        token=1862,
    ),
    HiddenWhen(
        board.coreVoltageMode != OFFSET,
        OneOf(
            "CPU Offset Sign",
            "Whether the offset raises or lowers the voltage.",
            board.coreOffsetSign,
            ["+", "-"],
            default="+",
            token=1866,
        ),
        Numeric(
            "CPU Voltage Offset (mV)",
            "From 0 to 300 mV.",
            board.coreOffsetMv,
            maximum=300,
            step=5,
            default=0,
            token=1869,
        ),
    ),
    HiddenWhen(
        board.coreVoltageMode != MANUAL,
        Numeric(
            "CPU Voltage Override (mV)",
            "From 750 to 1550 mV.",
            board.coreOverrideMv,
            minimum=750,
            maximum=1550,
            step=5,
            default=1200,
            token=1865,
        ),
    ),
    GrayedWhen(
        board.coreVoltageMode == MANUAL,
        Numeric(
            "Voltage Curve Offset",
            "Shifts the whole curve of voltage over clock, from -30 to 30. Negative values run cooler.",
            board.curveOffset,
            minimum=-30,
            maximum=30,
            default=0,
            token=1872,
        ),
    ),
    rail(0, 1888, "SoC Voltage", "the memory controller and the integrated graphics", range(900, 1201, 25)),
    rail(1, 1969, "DRAM Voltage", "the memory modules", range(1200, 1501, 25)),
    rail(2, 1972, "Chipset Core Voltage", "the chipset's logic", range(1050, 1151, 25)),
    rail(3, 1975, "Chipset I/O Voltage", "the chipset's ports", range(2500, 2651, 50)),
    rail(4, 1978, "CPU PLL Voltage", "the processor's clock generators", range(1800, 2001, 50)),
    rail(5, 1982, "DRAM Termination Voltage", "the memory bus's termination", range(600, 751, 25)),
    rail(6, 1990, "DRAM Word Line Voltage", "the memory's row drivers", range(2500, 2801, 50)),
    rail(7, 1992, "Standby Voltage", "the processor while the system sleeps", range(900, 1051, 25)),
)
