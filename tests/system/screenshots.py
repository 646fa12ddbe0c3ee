"""The pictures of README.md and docs/, remade by `make screenshots` into docs/screenshots/.

Each scene is reached as a user reaches it, and waits for what it shows before it is taken. The file's name keeps it
out of `make system-test`.
"""

import struct

import pytest
from rig import ROOT
from test_fan_control import open_manual_curve
from test_flash_update import BAND, enter_tool_tab, good_image
from test_languages import choose_language
from test_simplified_page import processor_sata
from test_user_profile import FOLDER, open_profile_page
from test_setup import (NETWORK_CARD, TABS, enter_setup, open_platform_form_set, power_on, review_by_keyboard,
                        three_systems)

PICTURES = ROOT / "docs/screenshots"


def keep(vm, name: str, pointer: bool = True) -> None:
    """Parks the pointer in the bottom-right corner, where only its tip shows, and keeps the screen. Only setup reads
    the pointer: elsewhere pass pointer=False."""
    if pointer:
        width, height = vm.screenshot().size
        vm.move(width - 1, height - 1)
    PICTURES.mkdir(exist_ok=True)
    vm.screenshot().save(PICTURES / f"{name}.png", optimize=True)


def test_power_on_screen(vm):
    power_on(vm)
    vm.wait_for_text("Please press DEL or F2 to enter UEFI BIOS setting")
    keep(vm, "power_on", pointer=False)


def test_simplified_page(vm):
    disk = three_systems(vm)
    power_on(vm, "without=drive-scan cpu-temperature=46", disks=[disk], qemu=processor_sata(vm))
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.wait_for_text("RPM")
    vm.wait_for_text("System 3")
    vm.wait_for_text("KRG M.2 SSD")
    keep(vm, "simplified_page")


def test_front_page(vm):
    disk = three_systems(vm)
    enter_setup(vm, "without=drive-scan", disks=[disk])
    vm.press("tab", "right", "escape")
    vm.wait_for_text("Quit without saving?")
    vm.press("enter")
    vm.wait_for_text("Start")
    keep(vm, "front_page")


def test_advanced_view_and_review(vm):
    enter_setup(vm)
    vm.wait_for_text("Hardware Monitor")
    keep(vm, "main")
    review_by_keyboard(vm)
    vm.wait_for_text("PCI Latency Timer [1a]->[2b]")
    keep(vm, "review")
    vm.press("enter")
    vm.wait_for_reset()
    vm.wait_for_log("boot: waiting for a key")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Last Modified")
    vm.wait_for_text("PCI Latency Timer [1a]->[2b]")
    keep(vm, "last_modified")


def test_save_failed(vm):
    enter_setup(vm, "fail-writes=Setup")
    review_by_keyboard(vm)
    vm.press("enter")
    vm.wait_for_text("Your changes are still in place.")
    keep(vm, "save_failed")


def test_boot_menu(vm):
    disk = three_systems(vm)
    vm.start("without=drive-scan", disks=[disk]).wait_for_log("boot: waiting for a key")
    vm.press("f8")
    vm.wait_for_text("Please select boot device:")
    keep(vm, "boot_menu")


def test_fan_control(vm):
    power_on(vm, "cpu-temperature=52")
    open_manual_curve(vm)
    keep(vm, "fan_control")


def test_user_profile(vm):
    usb = vm.drive("usb", {"evening.CMO": b"VORNCMO\x1a" + bytes(60), "saved/morning.CMO": b"VORNCMO\x1a"})
    enter_setup(vm, usb=[usb])
    open_profile_page(vm)
    vm.wait_for_text("evening.CMO", FOLDER)
    keep(vm, "user_profile")


def test_flash_update(vm):
    usb = vm.drive("usb", {"demo.CAP": good_image(version=("18", "05"), date="12/01/2026")})
    enter_tool_tab(vm, usb)
    vm.press("enter")
    vm.wait_for_text("Please select the BIOS update method.", BAND)
    vm.press("enter")
    vm.wait_for_text("Storage Device(s)")
    vm.press("down", "enter")  # the USB drive, after the kernel's volume
    vm.wait_for_text("demo.CAP")
    vm.press("home", "enter")
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    vm.wait_for_text("Ver. 1805")
    keep(vm, "flash_update")


def test_platform_form_set(vm):
    enter_setup(vm, qemu=NETWORK_CARD)
    open_platform_form_set(vm)
    keep(vm, "platform_form_set")


def test_another_language(vm):
    power_on(vm)
    choose_language(vm, "ja-JP")
    vm.wait_for_text("Jyx System Tuning")
    vm.wait_until_text_is_gone("Boot Priority")
    vm.press("f7")
    vm.wait_for_text("KRG M100-BASE SERIES")
    vm.wait_until_text_is_gone("System Language")
    keep(vm, "main_ja-JP")


@pytest.mark.parametrize("size, tab", [((800, 600), "Advanced"), ((1920, 1080), "Main")], ids=["800x600", "1920x1080"])
def test_other_screen_sizes(vm, size, tab):
    width, height = size
    power_on(vm)
    vm.stop()
    vm.store.set("BootTimeout", struct.pack("<H", 0))
    vm.start(f"display-modes={width}x{height}")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("System Language")
    if tab == "Advanced":
        vm.click_text(tab, (0, TABS[1] * height // 768, width, TABS[3] * height // 768))
        vm.wait_for_text("PCI Subsystem")
    vm.wait_for_text("Hardware Monitor")
    keep(vm, f"{tab.lower()}_{width}x{height}")
