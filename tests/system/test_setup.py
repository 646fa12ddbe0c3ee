"""Setup as a user meets it: Delete at power-on, a change, the review, the save, and the values after the reset."""

import re
import struct
import sys

import pytest
from rig import ROOT
from rig.boot_options import LOADER_PATH, file_path, load_option, loader_runs, logging_loader, order

sys.path.insert(0, str(ROOT / "board"))
from forms.variables import board  # noqa: E402

WAITING = "boot: waiting for a key"
WAIT_FOR_KEY = 0xFFFF
NO_CHANGES = "You have not made any changes to the BIOS settings."
TABS = (0, 80, 840, 112)
ROWS = (0, 112, 540, 580)  # the prompts, without the values, of which the clock's move by themselves
HELP = (0, 583, 836, 688)  # the panel that tells of the focused row
NETWORK_CARD = ["-netdev", "hubport,id=lan,hubid=0", "-device", "virtio-net-pci,netdev=lan,romfile="]
CLOCK = (0, 40, 90, 66)  # the date under the logo
DAY_UP_ARROW = 594
EDITOR_LINE = 28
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
    """Delete opens the simplified page, and F7 the advanced view."""
    power_on(vm, options, **start)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("System Language")


def review_by_keyboard(vm) -> None:
    vm.press("right", "right")
    vm.wait_for_text("PCI Subsystem")
    vm.press("down", "down", "down", "enter")
    vm.wait_for_text("PCI Latency Timer")
    vm.press("enter", "down", "enter")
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
    assert vm.store.get("SetUpdateCountVar") == (1).to_bytes(4, "little")

    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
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


def test_a_board_whose_legacy_bios_is_gone_still_saves(vm):
    power_on(vm, "legacy-bios")
    vm.stop()
    legacy_order = vm.store.get("LegacyDevOrder")
    assert legacy_order
    enter_setup(vm)
    review_by_keyboard(vm)
    vm.press("enter")
    vm.wait_for_reset()
    assert (setting(vm, board.above4gDecoding), setting(vm, board.pciLatency)) == (1, 0x2B)
    assert vm.store.get("LegacyDevOrder") == legacy_order


def test_the_drives_forget_their_settings_at_the_reset_that_follows_a_save(vm):
    enter_setup(vm, disks=[vm.drive("disk")])
    review_by_keyboard(vm)
    vm.press("enter")
    # SET FEATURES, software settings preservation off, before the power-on that follows.
    vm.wait_for_log(r"(?s)^ahci: port 0 command ef features 90 count 6$.*^board: power on$")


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
    vm.press("enter", "down", "enter")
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


def test_a_cancelled_date_leaves_the_clock_alone(vm):
    enter_setup(vm)
    today = re.search(r"\d\d/\d\d/\d{4}", str(vm.read_screen(CLOCK)))[0]
    for _ in range(20):
        if "The date of the real-time clock" in vm.read_screen(HELP):
            break
        vm.press_and_settle("down", ROWS, HELP)
    vm.press("enter")
    vm.wait_for_text("Cancel")
    _, row = vm.wait_for_text("Set")
    vm.screenshot("date_fields")
    vm.click(DAY_UP_ARROW, row - 3 * EDITOR_LINE)  # an edit that Cancel must drop
    vm.click_text("Cancel")
    vm.wait_until_text_is_gone("Cancel")
    vm.wait_for_text(today, (0, row - 4 * EDITOR_LINE, 836, row))
    vm.wait_for_text(today, CLOCK)


def three_systems(vm):
    disk = vm.drive("disk", logging_loader())
    power_on(vm, disks=[disk])
    vm.stop()
    for number in (1, 2, 3):
        vm.store.set(f"Boot{number:04X}", load_option(f"System {number}", file_path(disk), data=b"for %d" % number))
    vm.store.set("BootOrder", order(1, 2, 3))
    return disk


def test_the_next_boot_follows_the_changed_order_and_options(vm):
    disk = three_systems(vm)
    enter_setup(vm, "without=drive-scan trace-variables", disks=[disk])
    vm.click_text("Boot", TABS)
    _, row = vm.wait_for_text("Boot Option #1")
    vm.click(676, row)
    vm.press("down", "down", "enter")  # System 3 takes the first place, and System 1 its place

    vm.click_text("Delete Boot Option")
    vm.wait_for_text("Disabled")
    vm.press("enter", "down", "down", "enter")
    vm.wait_for_text("Boot Option Deleted Successfully")
    vm.press("enter", "escape")

    vm.click_text("Add New Boot Option")
    vm.wait_for_text("File Path")
    vm.press("enter")
    vm.type("Rescue")
    vm.press("enter", "down", "enter")
    vm.type(LOADER_PATH)
    vm.press("enter", "down", "enter")
    vm.wait_for_text("Option Created")
    vm.press("enter", "f10")
    vm.wait_for_text("Save & reset")
    vm.press("enter")
    vm.wait_for_reset()
    vm.wait_for_log(WAITING)
    vm.stop()

    assert vm.store.get("Boot0002") is None
    rescue = [variable.name for variable in vm.store.variables()
              if re.fullmatch(r"Boot[0-9A-F]{4}", variable.name) and "Rescue".encode("utf-16-le") in variable.data]
    assert len(rescue) == 1
    vm.store.set("BootTimeout", struct.pack("<H", 0))
    vm.start("without=drive-scan", disks=[disk])
    assert loader_runs(vm, 3) == [(3, "for 3"), (1, "for 1"), (int(rescue[0][4:], 16), "")]


def test_f8_at_power_on_boots_the_choice(vm):
    disk = three_systems(vm)
    vm.start("without=drive-scan", disks=[disk]).wait_for_log(WAITING)
    vm.press("f8")
    vm.wait_for_text("Please select boot device:")
    vm.screenshot("boot_menu")
    vm.press("down", "enter")
    assert loader_runs(vm, 1) == [(2, "for 2")]

    vm.reboot()
    vm.wait_for_log(WAITING)
    vm.press("f8")
    vm.click_text("System 3 (QEMU HARDDISK)")
    assert loader_runs(vm, 1) == [(3, "for 3")]


@pytest.mark.parametrize("size", [(800, 600), (1920, 1080)], ids=["800x600", "1920x1080"])
def test_without_a_bootable_device_setup_opens_by_itself_at_any_size(vm, size):
    width, height = size
    power_on(vm)
    vm.stop()
    vm.store.set("BootTimeout", struct.pack("<H", 0))
    vm.start(f"display-modes={width}x{height}")
    vm.wait_for_text("Jyx System Tuning")
    vm.screenshot(f"simplified_{width}x{height}")
    vm.press("f7")
    vm.wait_for_text("System Language")
    assert vm.screenshot(f"main_{width}x{height}").size == size
    header = (0, 0, width, height // 7)
    assert re.search(r"(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day", str(vm.read_screen(header)))
    for text in ("Hardware Monitor", "Search on FAQ", "Choose the language of setup."):
        vm.wait_for_text(text)
    vm.click_text("Advanced", (0, TABS[1] * height // 768, width, TABS[3] * height // 768))
    vm.wait_for_text("PCI Subsystem")
    vm.screenshot(f"advanced_{width}x{height}")


def choose_the_smallest_resolution(vm):
    """The driver lists the present mode first, and then the others from the smallest."""
    vm.press("enter")
    vm.wait_for_text("800x480")
    vm.press("down", "enter")
    vm.wait_until_text_is_gone("800x480")
    vm.wait_for_text("640x480")


def test_another_driver_shows_a_platform_form_set_twice_in_one_boot(vm):
    power_on(vm)
    vm.stop()
    vm.start(probe="send_form").wait_for_log(WAITING)

    def ended(showing):
        vm.wait_until(lambda: len(re.findall(r"^send form: status 0, request 0$", vm.log, re.MULTILINE)) == showing,
                      f"showing {showing} to end")

    vm.wait_for_text("Change Preferred Resolution for Next Boot")
    vm.screenshot("showing_1")
    vm.press("escape")
    vm.wait_for_text("Quit without saving?")
    vm.press("enter")
    ended(1)

    vm.wait_for_text("Change Preferred Resolution for Next Boot")
    choose_the_smallest_resolution(vm)
    vm.screenshot("showing_2")
    vm.click_text("Commit Changes and Exit")
    ended(2)  # the driver's own exit ends the call, without asking again


def open_platform_form_set(vm):
    vm.click_text("Advanced", TABS)
    vm.wait_for_text("PCI Subsystem")
    for _ in range(20):  # the drivers' form sets come in no fixed order
        if "Change various OVMF platform settings" in vm.read_screen(HELP):
            break
        vm.press_and_settle("down", ROWS, HELP)
    vm.press("enter")
    vm.wait_for_text("Change Preferred Resolution for Next Boot")


def test_a_platform_form_set_is_opened_from_our_pages_edited_and_saved(vm):
    enter_setup(vm, qemu=NETWORK_CARD)  # the network's drivers add their form sets while setup runs
    open_platform_form_set(vm)
    choose_the_smallest_resolution(vm)
    vm.screenshot("edited")
    vm.press("escape")
    vm.wait_until_text_is_gone("Change Preferred Resolution for Next Boot")
    vm.click_text("Main", TABS)
    vm.wait_for_text("System Language")
    open_platform_form_set(vm)
    vm.wait_for_text("640x480")
    vm.press("f10")
    vm.wait_for_text("Save & reset")
    vm.press("enter")
    vm.wait_for_reset()
    assert vm.store.get("PlatformConfig")[:8] == struct.pack("<II", 640, 480)  # the driver's own layout
    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("System Language")
    open_platform_form_set(vm)
    vm.wait_for_text("640x480")
    vm.screenshot("after_the_reset")



def test_a_typed_string_keeps_its_dashes_through_the_save(vm):
    enter_setup(vm)
    vm.click_text("Security")
    vm.click_text("Not set")  # the asset tag's box
    vm.type("INV-2024-7")
    vm.press("enter", "f10")
    vm.wait_for_text("Asset Tag [Not set]->[INV-2024-7]")
    vm.press("enter")
    vm.wait_for_reset()
    field = board.assetTag
    stored = vm.store.get(field.variable_.name_)[field.offset_:field.offset_ + field.size_]
    assert stored.decode("utf-16-le").rstrip("\0") == "INV-2024-7"


LATENCY_HELP = "in hexadecimal from 10 to F8"
FOCUS_BAND_X = 20  # left of the prompts, where a focused row shows its band and a hovered one a fainter one


def rows_that_look_focused(vm, rows: dict[str, int]) -> list[str]:
    picture = vm.screenshot().convert("RGB")
    return [prompt for prompt, y in rows.items() if picture.getpixel((FOCUS_BAND_X, y))[1] > 45]


def test_a_number_out_of_its_range_keeps_the_focus_when_it_is_left(vm):
    """Down, or a click on another question, brings the box; then the number has the focus again, and alone."""
    enter_setup(vm)
    vm.press("right", "right")
    vm.wait_for_text("PCI Subsystem")
    vm.press("down", "down", "down", "enter")
    vm.wait_for_text("PCI Latency Timer")
    for _ in range(5):
        if LATENCY_HELP in vm.read_screen(HELP):
            break
        vm.press_and_settle("down", ROWS, HELP)
    rows = {prompt: vm.wait_for_text(prompt, ROWS)[1]
            for prompt in ("Above 4G Decoding", "PCI Latency Timer", "PCIe x16 Slot Speed")}
    vm.wait_until_still(ROWS)
    assert rows_that_look_focused(vm, rows) == ["PCI Latency Timer"]

    for leave in ("down", "click"):
        vm.type("FF")
        if leave == "down":
            vm.press("down")
        else:
            vm.click(700, rows["PCIe x16 Slot Speed"])
        vm.wait_for_text("Invalid Input Range")
        vm.screenshot(f"refused_by_{leave}")
        vm.press("enter")
        vm.wait_until_text_is_gone("Invalid Input Range")
        vm.move(300, 500)  # off the rows, which show the pointer's hover too
        vm.wait_for_text(LATENCY_HELP, HELP)
        vm.wait_for_text("1A", (540, 200, 820, 232))
        vm.wait_until_still(ROWS)
        assert rows_that_look_focused(vm, rows) == ["PCI Latency Timer"], leave
        vm.screenshot(f"back_after_{leave}")
