"""The fan chip on the virtual board: what a profile programs into it, and the speeds that the pages then show."""

import re

from test_fan_control import BUTTONS, PROFILES, curve_points, open_manual_curve, scaled
from test_setup import power_on
from test_simplified_page import FAN_SPEEDS

TRACE = "trace-fan-chip"
SPINNERS = [(18, top, 50, top + 32) for _, top, _, _ in FAN_SPEEDS]
CPU_FAN, CHA1_FAN, CHA3_FAN = 0, 1, 3
FAN_LIST = (133, 280, 265, 580)  # the fan-control page's selectors
# Where the CPU fan's and the first chassis fan's curves lie in the chip: eight registers a header in bank 0 and
# sixteen in bank 2; bank 0 also holds each header's enable bit and the strobe that takes a new curve in.
CPU_CURVE, CHA1_CURVE, CHA1_MIDDLE, CHA1_ENABLE, STROBE = 0x60, 0x68, 0x20, 0x16, 0x0A


def chip_writes(vm) -> list[tuple[int, int, int]]:
    """(bank, register, value) of every write the driver made to the chip since power-on."""
    return [(int(bank), int(register, 16), int(value, 16))
            for bank, register, value in re.findall(r"^fan chip: bank (\d) register (\w\w)=(\w\w)$", vm.log, re.M)]


def last_written(vm, bank: int, register: int) -> int | None:
    return next((v for b, r, v in reversed(chip_writes(vm)) if (b, r) == (bank, register)), None)


def latched(vm, enable: int) -> bool:
    """Whether a curve was taken in on this header: its enable bit set, then the strobe raised and dropped."""
    writes = chip_writes(vm)
    enabled = [i for i, (bank, register, value) in enumerate(writes) if (bank, register) == (0, enable) and value & 0x80]
    return bool(enabled) and writes[enabled[-1] + 1:enabled[-1] + 3] == [(0, STROBE, 0x80), (0, STROBE, 0)]


def enter_simplified_page(vm, options: str) -> None:
    power_on(vm, f"{options} {TRACE}")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")


def test_the_simplified_page_turns_the_running_fans_at_the_speed_that_the_chip_gives(vm):
    # At a steady 60 degrees the chip, as it comes out of reset, drives its headers at 171 of 255.
    enter_simplified_page(vm, "cpu-temperature=60")
    vm.wait_for_text("1609 RPM", FAN_SPEEDS[CPU_FAN])
    vm.wait_for_text("1207 RPM", FAN_SPEEDS[CHA1_FAN])
    vm.wait_for_text("N/A", FAN_SPEEDS[CHA3_FAN])
    vm.move(0, 0)

    # The running fans' pictures turn a frame at a time; the one without a fan stands still.
    turning, standing = set(), set()

    def frames_seen():
        screen = vm.screenshot()
        turning.add(screen.crop(SPINNERS[CPU_FAN]).tobytes())
        standing.add(screen.crop(SPINNERS[CHA3_FAN]).tobytes())
        return len(turning) >= 3

    vm.wait_until(frames_seen, "the CPU fan's picture to turn")
    assert len(standing) == 1
    vm.screenshot("fans_turning")


def test_a_profile_programs_the_chip_and_the_fan_follows(vm):
    enter_simplified_page(vm, "cpu-temperature=60")
    vm.wait_for_text("1207 RPM", FAN_SPEEDS[CHA1_FAN])
    assert not chip_writes(vm)
    vm.press("f6")
    vm.wait_for_text("Aerol Control")
    # The fan's profile goes to the chip as soon as it is chosen, and choosing the fan chooses its profile.
    vm.click_text("CHA1 FAN", FAN_LIST)
    vm.click_text("Standard", scaled(vm, PROFILES))
    vm.wait_until(lambda: latched(vm, CHA1_ENABLE), "the chip to take the fan's curve in")
    vm.screenshot("fan_standard_profile")

    # Two slopes: 60 at 30 degrees, 160 at 50, full duty at 70; five duty steps a degree, then 95 over 20.
    curve = {offset: last_written(vm, 0, CHA1_CURVE + offset) for offset in range(6)}
    assert curve == {0: 0x80, 1: 30, 2: 70, 3: 60, 4: 0x28, 5: 0}
    assert last_written(vm, 2, CHA1_MIDDLE) == 50
    assert last_written(vm, 2, CHA1_MIDDLE + 1) == 0xFE

    # At 60 degrees that curve gives 207 of 255, and the fan speeds up to match.
    vm.press("esc")
    vm.wait_for_text("Jyx System Tuning")
    vm.wait_for_text("1461 RPM", FAN_SPEEDS[CHA1_FAN])


def test_calibration_raises_the_lowest_duty_that_a_curve_may_take(vm):
    # Below the curve's first point the fan runs at that point's duty: dragged to the bottom, the lowest there is.
    power_on(vm, f"cpu-temperature=35 {TRACE}")
    graph = open_manual_curve(vm)
    first = curve_points(vm, graph)[0]
    vm.drag(first, (first[0], graph[3] + 20))
    vm.move(0, 0)
    vm.wait_until(lambda: curve_points(vm, graph)[0][1] > first[1], "the point to follow the drag")
    bottom = curve_points(vm, graph)[0]
    vm.click_text("Apply", scaled(vm, BUTTONS))
    vm.wait_until(lambda: last_written(vm, 0, CPU_CURVE + 3) == 51, "the uncalibrated lowest duty, 20 percent")
    vm.press("esc")
    vm.wait_for_text("Jyx System Tuning")
    vm.wait_for_text("480 RPM", FAN_SPEEDS[CPU_FAN])

    # The board finds that the CPU fan stalls below 30 percent: the curve is lifted to that, in the chip too.
    vm.press("f6")
    vm.wait_for_text("Aerol Control")
    vm.click_text("Optimize All")
    vm.wait_for_log("fans: tuned, stored")
    vm.wait_until(lambda: last_written(vm, 0, CPU_CURVE + 3) == 77, "the calibrated lowest duty, 30 percent")
    vm.move(0, 0)
    vm.wait_until(lambda: curve_points(vm, graph)[0][1] < bottom[1] - 10, "the point to rise")
    vm.screenshot("fan_curve_calibrated")
    vm.press("esc")
    vm.wait_for_text("Jyx System Tuning")
    vm.wait_for_text("724 RPM", FAN_SPEEDS[CPU_FAN])
