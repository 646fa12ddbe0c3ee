"""The Monitor tab: the limits at which the board warns and protects itself."""

from builders.forms import Checkbox, Form, Numeric, OneOf, Refuse, Separator, Subtitle

from .variables import board, form_ids

MONITOR = Form(
    form_ids.kMonitor,
    "Monitor",
    Subtitle("Thermal Protection"),
    Numeric(
        "CPU Warning Temperature (°C)",
        "Above this temperature all fans run at full speed. From 50 to 100, and below the shutdown temperature.",
        board.warningTemperature,
        minimum=50,
        maximum=100,
        default=80,
        check=Refuse(
            board.warningTemperature >= board.shutdownTemperature,
            "The CPU warning temperature must be below the shutdown temperature.",
        ),
    ),
    Numeric(
        "CPU Shutdown Temperature (°C)",
        "Above this temperature the board switches the system off. From 70 to 110.",
        board.shutdownTemperature,
        minimum=70,
        maximum=110,
        default=95,
    ),
    Separator(),
    Subtitle("Warnings at Power-on"),
    OneOf(
        "CPU Fan Low Limit",
        "A slower fan is reported as faulty. Choose Ignore for a passive cooler.",
        board.cpuFanLowLimit,
        ["Ignore", *(f"{speed} RPM" for speed in range(200, 601, 100))],
        default="200 RPM",
    ),
    Checkbox("Chassis Intrusion Detection", "Reports that the case has been opened.", board.chassisIntrusion),
)
