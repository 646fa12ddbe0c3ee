"""The text-mode boxes that the post manager offers to other drivers, and the text boot popup."""

import struct

from rig.boot_options import file_path, load_option, logging_loader, order

WAIT_FOR_KEY = 0xFFFF


def picture_band(screen):
    """The top of the text screen, with its picture and the first lines, above where the boxes open."""
    return screen.crop((0, 0, screen.width, screen.height // 4))


def test_another_driver_gets_working_boxes(vm):
    vm.start("without=handshake").wait_for_log("board: halted")  # the board seeds its variables
    vm.stop()
    vm.store.set("BootTimeout", struct.pack("<H", WAIT_FOR_KEY))
    vm.start(probe="text_boxes")
    vm.wait_for_text("Shall the array be rebuilt?")
    top_of_the_screen = picture_band(vm.screenshot("message"))
    assert top_of_the_screen.getbbox(), "the text screen's picture is missing"
    vm.press("right", "enter")
    vm.wait_for_log("^message: 1$")

    vm.wait_for_text("New volume")
    vm.type("Da7ta")
    vm.screenshot("entry")
    vm.press("enter")
    vm.wait_for_log("^entry: Data$")

    vm.wait_for_text("Choose a layout")
    vm.press("down")
    vm.screenshot("menu")
    vm.press("enter")
    vm.wait_for_log("^menu: 2, status 0$")

    vm.wait_for_text("Copying the tables across")
    assert picture_band(vm.screenshot("progress")) == top_of_the_screen, "the boxes wiped the picture"
    vm.press("x")
    vm.wait_for_log("^progress: x$")


def test_the_text_boot_popup_boots_the_choice_and_then_the_others(vm):
    disk = vm.drive("disk", logging_loader())
    for number, name in enumerate(["First system", "Switched off", "Second system"], start=1):
        vm.store.set(f"Boot{number:04X}", load_option(name, file_path(disk), active=number != 2))
    vm.store.set("BootOrder", order(1, 2, 3))
    vm.start("without=drive-scan", disks=[disk], probe="text_boot_popup")

    vm.wait_for_text("Please select boot device:")
    screen = vm.read_screen()
    assert "Second system" in screen and "Enter Setup" in screen and "Switched off" not in screen
    vm.screenshot("popup")
    vm.press("down", "enter")
    vm.wait_for_log(r"(?s)loader: option 0*3\b.*loader: option 0*1\b")
