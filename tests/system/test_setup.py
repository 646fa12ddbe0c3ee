"""Setup as a user meets it: Delete at power-on, a change, the review, the save, and the values after the reset."""

import struct
import sys

import pytest
from rig import ROOT

sys.path.insert(0, str(ROOT / "board"))
from forms.variables import board  # noqa: E402

WAITING = "boot: waiting for a key"
WAIT_FOR_KEY = 0xFFFF
NO_CHANGES = "You have not made any changes to the BIOS settings."
TABS = (0, 80, 840, 112)
REVIEW = ["Above 4G Decoding [Disabled]->[Enabled]", "PCI Latency Timer [1a]->[2b]"]


def setting(vm, field) -> int:
    stored = vm.store.get(field.variable_.name_)
    return int.from_bytes(stored[field.offset_:field.offset_ + field.size_], "little")


def set_setting(vm, field, value: int) -> None:
    stored = bytearray(vm.store.get(field.variable_.name_))
    stored[field.offset_:field.offset_ + field.size_] = value.to_bytes(field.size_, "little")
    vm.store.set(field.variable_.name_, bytes(stored))


def power_on(vm, options: str = "", **start) -> None:
    """Seeds the store on a first boot, then starts again and waits at the power-on screen."""
    if vm.store.get("BootTimeout") is None:
        vm.start("without=handshake", **start).wait_for_log("board: halted")
        vm.stop()
        vm.store.set("BootTimeout", struct.pack("<H", WAIT_FOR_KEY))
    vm.start(options, **start).wait_for_log(WAITING)


def enter_setup(vm, options: str = "", **start) -> None:
    power_on(vm, options, **start)
    vm.press("del")
    vm.wait_for_text("System Language")


def review_by_keyboard(vm) -> None:
    vm.press("right", "right")
    vm.wait_for_text("PCI Subsystem")
    vm.press("down", "down", "down", "enter")
    vm.wait_for_text("PCI Latency Timer")
    vm.press("down", "enter", "down", "enter")
    vm.wait_for_text("Resizable BAR")  # shown as soon as the question it depends on allows it
    vm.press("down", "down", "enter")
    vm.type("2B")
    vm.press("enter", "f10")
    vm.wait_for_text("Save & reset")


def review_by_mouse(vm) -> None:
    vm.click_text("Advanced", TABS)
    vm.click_text("PCI Subsystem")
    vm.wait_for_text("PCI Latency Timer")
    vm.click_text("Disabled")
    vm.click_text("Enabled")
    vm.wait_for_text("Resizable BAR")
    vm.click_text("1A")
    vm.press("backspace", "backspace")
    vm.type("2B")
    vm.press("enter")
    vm.click_text("Exit", TABS)
    vm.click_text("Save Changes & Reset")
    vm.wait_for_text("Save & reset")


@pytest.mark.parametrize("review", [review_by_keyboard, review_by_mouse], ids=["keyboard", "mouse"])
def test_a_reviewed_change_is_there_after_the_reset(vm, review):
    enter_setup(vm)
    review(vm)
    for line in REVIEW:
        vm.wait_for_text(line)
    vm.screenshot("review")
    vm.press("enter")
    vm.wait_for_reset()
    assert (setting(vm, board.above4gDecoding), setting(vm, board.pciLatency)) == (1, 0x2B)
    assert vm.store.get("MyFav")

    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("System Language")
    vm.click_text("Last Modified")
    for line in REVIEW:
        vm.wait_for_text(line)
    vm.screenshot("last_modified")
    vm.press("escape")
    vm.click_text("Advanced", TABS)
    vm.click_text("PCI Subsystem")
    vm.wait_for_text("Resizable BAR")
    vm.wait_for_text("2B")


def test_defaults_and_previous_values_come_back_and_leaving_writes_nothing(vm):
    power_on(vm)
    vm.stop()
    set_setting(vm, board.pciLatency, 0x30)
    before = vm.store.get("Setup")
    enter_setup(vm, "trace-variables")
    vm.press("right", "right")
    vm.wait_for_text("PCI Subsystem")
    vm.press("down", "down", "down", "enter")
    vm.wait_for_text("PCI Latency Timer")
    vm.press("down", "enter", "down", "enter")
    vm.wait_for_text("Resizable BAR")
    vm.press("enter", "up", "enter")
    vm.wait_until_text_is_gone("Resizable BAR")
    vm.press("f10")
    vm.wait_for_text(NO_CHANGES)
    vm.screenshot("no_changes")
    vm.press("escape")
    vm.wait_until_text_is_gone(NO_CHANGES)

    vm.press("f5")
    vm.wait_for_text("Load Optimized Defaults?")
    vm.press("enter")
    vm.wait_for_text("1A")
    vm.press("f2")
    vm.wait_for_text("Load Previous Values?")
    vm.press("enter")
    vm.wait_for_text("30")

    vm.click_text("Exit", TABS)
    vm.click_text("Discard Changes & Exit")
    vm.wait_for_text("Quit without saving?")
    vm.press("enter")
    vm.wait_for_log("boot: setup ended")
    assert vm.traced_variable("Setup") is None
    vm.stop()
    assert vm.store.get("Setup") == before


def test_a_failing_store_is_reported_and_the_edits_stay(vm):
    enter_setup(vm, "fail-writes=Setup")
    review_by_keyboard(vm)
    vm.press("enter")
    vm.wait_for_text("Settings Not Saved")
    vm.wait_for_text("Your changes are still in place.")
    vm.screenshot("failure")
    vm.press("enter")
    vm.wait_until_text_is_gone("Settings Not Saved")
    vm.press("f10")
    for line in REVIEW:
        vm.wait_for_text(line)
    assert "board: power on" not in vm.log.partition(WAITING)[2], "the machine was reset"
