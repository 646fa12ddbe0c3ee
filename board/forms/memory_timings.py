"""The memory timings. By a prompt's token the driver shows, beside it, the value that the controller really uses."""

from builders.forms import Form, HiddenWhen, OneOf, Separator, Subtitle

from .variables import facts, form_ids, memory

# Each timing takes the next byte of the stored array: add new ones at the end of this file.
_slots = iter(range(memory.timings.count_))


def timing(token: int, prompt: str, meaning: str, choices) -> OneOf:
    help_text = f"{meaning} Auto takes the value that memory training finds."
    options = ["Auto", *map(str, choices)]
    return OneOf(prompt, help_text, memory.timings[next(_slots)], options, default="Auto", token=token)


def clocks(first: int, last: int, step: int = 1) -> range:
    return range(first, last + 1, step)


_DRIVE_OHMS = [f"{ohms} ohm" for ohms in (120, 60, 40, 30, 24, 20)]
_TERMINATION_OHMS = [f"{ohms} ohm" for ohms in (480, 240, 160, 120, 96, 80, 68, 60, 48, 40, 32, 30)]

_COMMON = [
    timing(2038, "CAS# Latency (tCL)", "Clocks from a read command to its first data.", clocks(8, 26)),
    timing(2042, "RAS# Precharge (tRP)", "Clocks needed to close a row before another is opened.", clocks(8, 26)),
    timing(2044, "RAS# Active Time (tRAS)", "The fewest clocks for which a row stays open.", clocks(22, 58, 2)),
    timing(2147, "RAS# to RAS# Delay (tRRD)", "Clocks between opening rows of two banks.", clocks(4, 12)),
    timing(2153, "RAS# to RAS# Delay, Long", "Clocks between opening rows within one bank group.", clocks(4, 12)),
]

_CURRENT_CONTROLLER = [
    timing(2183, "RAS# to CAS# Read Delay", "Clocks from opening a row to reading it.", clocks(8, 26)),
    timing(2185, "RAS# to CAS# Write Delay", "Clocks from opening a row to writing it.", clocks(8, 26)),
    Separator(),
    Subtitle("Secondary Timings"),
    timing(2236, "Row Cycle Time (tRC)", "Clocks between opening two rows of one bank.", clocks(30, 86, 4)),
    timing(2238, "tRRD_S", "Clocks between opening rows of different bank groups.", clocks(4, 12)),
    timing(2240, "tRRD_L", "Clocks between opening rows of the same bank group.", clocks(4, 12)),
    timing(2242, "Four Activate Window (tFAW)", "The window in which four rows may be opened.", clocks(16, 52, 4)),
    timing(2244, "tWTR_S", "Clocks from a write to a read in another bank group.", clocks(2, 14)),
    timing(2246, "tWTR_L", "Clocks from a write to a read in the same bank group.", clocks(2, 14)),
    timing(2248, "Write Recovery (tWR)", "Clocks from the end of a write to closing its row.", clocks(10, 26, 2)),
    timing(2250, "tRCPAGE", "Clocks after which an idle open row is closed.", clocks(0, 960, 120)),
    timing(2256, "Refresh Cycle (tRFC)", "Clocks that one refresh takes.", clocks(240, 720, 40)),
    timing(2258, "tRFC2", "Clocks that one refresh takes at double rate.", clocks(160, 560, 40)),
    timing(2260, "tRFC4", "Clocks that one refresh takes at quadruple rate.", clocks(120, 360, 40)),
    timing(2262, "CAS# Write Latency (tCWL)", "Clocks from a write command to its first data.", clocks(10, 22, 2)),
    timing(2264, "Read to Precharge (tRTP)", "Clocks from a read to closing its row.", clocks(5, 14)),
    timing(2282, "Clock Enable Pulse (tCKE)", "The shortest stay in or out of power-down.", clocks(1, 10)),
    Separator(),
    Subtitle("Turnaround Timings"),
    timing(2252, "tRDRD_SCL", "Clocks between reads within one bank group.", clocks(1, 8)),
    timing(2254, "tWRWR_SCL", "Clocks between writes within one bank group.", clocks(1, 8)),
    timing(2266, "tRDWR", "Clocks from a read to a write.", clocks(4, 16)),
    timing(2268, "tWRRD", "Clocks from a write to a read of another rank.", clocks(1, 8)),
    timing(2270, "tWRWR_SC", "Clocks between writes to the same rank.", clocks(1, 8)),
    timing(2272, "tWRWR_SD", "Clocks between writes to two ranks of one module.", clocks(1, 8)),
    timing(2274, "tWRWR_DD", "Clocks between writes to different modules.", clocks(1, 8)),
    timing(2276, "tRDRD_SC", "Clocks between reads from the same rank.", clocks(1, 8)),
    timing(2278, "tRDRD_SD", "Clocks between reads from two ranks of one module.", clocks(1, 8)),
    timing(2280, "tRDRD_DD", "Clocks between reads from different modules.", clocks(1, 8)),
]

_EARLIER_CONTROLLER = [
    timing(2040, "RAS# to CAS# Delay (tRCD)", "Clocks from opening a row to using it.", clocks(8, 26)),
    timing(2106, "Command Rate", "Clocks for which each command is held on the bus.", ["1T", "2T"]),
    Separator(),
    Subtitle("Secondary Timings"),
    timing(2046, "Row Cycle Time (tRC)", "Clocks between opening two rows of one bank.", clocks(30, 86, 4)),
    timing(2145, "Read to Precharge (tRTP)", "Clocks from a read to closing its row.", clocks(5, 14)),
    timing(2048, "tWTR_S", "Clocks from a write to a read in another bank group.", clocks(2, 14)),
    timing(2155, "tWTR_L", "Clocks from a write to a read in the same bank group.", clocks(2, 14)),
    timing(2143, "CAS# Write Latency (tCWL)", "Clocks from a write command to its first data.", clocks(10, 22, 2)),
    timing(2149, "Write Recovery (tWR)", "Clocks from the end of a write to closing its row.", clocks(10, 26, 2)),
    timing(2151, "Four Activate Window (tFAW)", "The window in which four rows may be opened.", clocks(16, 52, 4)),
    timing(2050, "Refresh Cycle (tRFC)", "Clocks that one refresh takes.", clocks(240, 720, 40)),
    timing(2218, "Refresh Interval (tREFI)", "Clocks between two refreshes.", clocks(4160, 12480, 2080)),
    timing(2216, "Idle Cycle Limit", "Clocks after which an idle open row is closed.", clocks(0, 960, 120)),
    timing(2214, "Self-Refresh Exit Time", "Clocks from leaving self-refresh to a command.", clocks(240, 720, 40)),
    timing(2206, "Power Down", "Lets idle modules power down.", ["Disabled", "Enabled"]),
    timing(2220, "Mode Register Update", "Clocks from setting a mode register to a command.", clocks(12, 28, 4)),
    timing(2222, "Mode Register Cycle", "Clocks between setting two mode registers.", clocks(4, 12, 2)),
    timing(2224, "Long Calibration Time", "Clocks that a full impedance calibration takes.", clocks(64, 224, 32)),
    timing(2226, "Short Calibration Time", "Clocks that a brief impedance calibration takes.", clocks(2, 8)),
    timing(2228, "Power-Down Exit Time", "Clocks from leaving power-down to a command.", clocks(4, 16, 2)),
    timing(2230, "Stagger Delay", "Clocks between the refreshes of two ranks.", clocks(20, 200, 20)),
    timing(2234, "Maximum Read Latency", "Clocks after which read data is taken as valid.", clocks(40, 120, 8)),
    Separator(),
    Subtitle("Turnaround Timings"),
    timing(2165, "tRDRD_BAN", "Keeps back-to-back reads out of unfavourable clocks.", clocks(0, 2)),
    timing(2167, "tRDRD_SC", "Clocks between reads from the same rank.", clocks(1, 8)),
    timing(2169, "tRDRD_SD", "Clocks between reads from two ranks of one module.", clocks(1, 8)),
    timing(2171, "tWRRD", "Clocks from a write to a read of another rank.", clocks(1, 8)),
    timing(2173, "tRDRD_DD", "Clocks between reads from different modules.", clocks(1, 8)),
    timing(2175, "tRDRD_SCL", "Clocks between reads within one bank group.", clocks(1, 8)),
    timing(2177, "tWRWR_SCL", "Clocks between writes within one bank group.", clocks(1, 8)),
    timing(2179, "tRDWR", "Clocks from a read to a write.", clocks(4, 16)),
    timing(2181, "tRDWR_DD", "Clocks from a read to a write of another module.", clocks(4, 16)),
    timing(2208, "tWRWR_SC", "Clocks between writes to the same rank.", clocks(1, 8)),
    timing(2210, "tWRWR_SD", "Clocks between writes to two ranks of one module.", clocks(1, 8)),
    timing(2212, "tWRWR_DD", "Clocks between writes to different modules.", clocks(1, 8)),
    Separator(),
    Subtitle("Drive Strengths"),
    timing(2108, "Clock Enable Drive", "The impedance that drives the clock-enable lines.", _DRIVE_OHMS),
    timing(2109, "Chip Select Drive", "The impedance that drives the chip-select lines.", _DRIVE_OHMS),
    timing(2110, "Address Drive", "The impedance that drives the address and command lines.", _DRIVE_OHMS),
    timing(2111, "Clock Drive", "The impedance that drives the memory clock.", _DRIVE_OHMS),
    timing(2112, "Data Drive", "The impedance that drives the data lines.", _TERMINATION_OHMS),
    timing(2113, "Data Strobe Drive", "The impedance that drives the data strobes.", _TERMINATION_OHMS),
    timing(2114, "Processor Termination", "The impedance that ends the data lines.", _TERMINATION_OHMS),
]

MEMORY_TIMINGS = Form(
    form_ids.kMemoryTimings,
    "DRAM Timing Control",
    Subtitle("Primary Timings"),
    _COMMON,
    HiddenWhen(facts.earlierMemoryController == 1, _CURRENT_CONTROLLER),
    HiddenWhen(facts.earlierMemoryController == 0, _EARLIER_CONTROLLER),
)
