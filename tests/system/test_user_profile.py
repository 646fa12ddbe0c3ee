"""Profiles on a USB drive, saved and loaded on the Tool tab's page, with a reset between the two."""

import sys

from rig import ROOT
from test_setup import TABS, WAITING, enter_setup, setting

sys.path.insert(0, str(ROOT / "board"))
from forms.variables import setup  # noqa: E402

FOLDER = (330, 225, 985, 535)
SETTINGS_LINE = "Setup Animation [Enabled]"


def open_profile_page(vm):
    vm.click_text("Tool", TABS)
    vm.wait_for_text("Memory Information")
    vm.click_text("Vorn User Profile")
    vm.wait_for_text("load or save the BIOS settings")


def save(vm, key, question, name):
    vm.press(key)
    vm.wait_for_text(question)
    vm.type(name)
    vm.press("enter")


def leave_profile_page(vm):
    vm.press("esc")
    vm.wait_for_text("Do you want to exit Vorn User Profile?")
    vm.press("enter")
    vm.wait_until_text_is_gone("load or save the BIOS settings")


def capture_over_the_exit_question(vm):
    """F12 over a Yes/No box takes its picture and leaves the question to be answered."""
    vm.press("esc")
    vm.wait_for_text("Do you want to exit Vorn User Profile?")
    vm.press("f12")
    vm.wait_for_text("Please select the USB flash drive")
    vm.press("enter")
    vm.wait_for_text("Screen Capture Successfully")
    vm.press("enter")
    vm.wait_until_text_is_gone("Screen Capture Successfully")
    vm.wait_for_text("Do you want to exit Vorn User Profile?")
    vm.press("right", "enter")  # No
    vm.wait_until_text_is_gone("Do you want to exit Vorn User Profile?")
    vm.wait_for_text("load or save the BIOS settings")


def save_and_reset(vm, change):
    vm.press("f10")
    vm.wait_for_text(change)
    vm.press("enter")
    vm.wait_for_reset()


def load(vm, name):
    """The pointer is parked first: left where the last click put it, it may stand over the next name."""
    vm.move(1023, 767)
    vm.click_text(name, FOLDER)
    vm.wait_for_text("Do you want to load the BIOS settings?")
    vm.press("enter")


def test_a_saved_profile_brings_the_settings_back_and_a_damaged_one_changes_nothing(vm):
    usb = vm.drive("usb", {"damaged.CMO": b"VORNCMO\x1a" + bytes(60)})
    enter_setup(vm, usb=[usb])
    open_profile_page(vm)
    vm.wait_for_text("damaged.CMO", FOLDER)
    save(vm, "f2", "Save as a new file to the USB drive?", "keep")
    vm.wait_for_text("BIOS settings saved successfully!")
    vm.press("enter")
    vm.wait_for_text("keep.CMO", FOLDER)
    save(vm, "ctrl-f2", "Save the current BIOS setting as a new file", "keep")
    vm.wait_for_text("keep_setting.txt")
    vm.press("enter")
    vm.screenshot("saved")
    capture_over_the_exit_question(vm)
    leave_profile_page(vm)

    vm.click_text("Enabled")
    vm.click_text("Disabled")
    save_and_reset(vm, "Setup Animation [Enabled]->[Disabled]")
    assert setting(vm, setup.pageTransitionsOff) == 1

    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Search(F9)")
    if "JYX MODE" in vm.read_screen():
        vm.press("f7")
    vm.wait_for_text("System Language")
    open_profile_page(vm)
    load(vm, "damaged.CMO")
    vm.wait_for_text("(File has been damaged)")
    vm.screenshot("damaged")
    vm.press("enter")
    load(vm, "keep.CMO")
    vm.wait_for_text("BIOS settings loaded successfully!")
    vm.screenshot("loaded")
    vm.press("enter")
    leave_profile_page(vm)
    save_and_reset(vm, "Setup Animation [Disabled]->[Enabled]")
    assert setting(vm, setup.pageTransitionsOff) == 0
    vm.stop()

    assert usb.read("keep.CMO").startswith(b"VORNCMO\x1a")
    listed = usb.read("keep_setting.txt")
    assert listed.startswith(b"\xff\xfe")
    text = listed[2:].decode("utf-16-le")
    lines = text.split("\r\n")
    assert lines[-1] == "", "every line ends with CR LF"
    assert SETTINGS_LINE in lines
    assert "\n" not in "".join(lines)
    assert len([name for name in usb.files() if name.upper().endswith(".BMP")]) == 1
