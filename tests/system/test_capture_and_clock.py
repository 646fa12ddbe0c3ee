"""F12's picture of the screen on a USB drive, and the clock set from its dialog."""

import io

from PIL import Image, ImageChops
from rig.boot_options import file_path, load_option, loader_runs, logging_loader, order
from test_setup import enter_setup, power_on, three_systems

CLOCK = (18, 43, 188, 79)  # the running clock of the advanced page
DATE_AND_TIME = (552, 355, 802, 417)  # the values of the Main tab's date and time questions, which run too
DATE_ROW_Y, TIME_ROW_Y = 363, 443
MONTH_X, DAY_X, YEAR_X = 405, 497, 589
FIELDS = (360, 330, 640, 480)
TITLE = (0, 0, 420, 40)  # of the simplified page, which shows live readings below
BAND = (0, 229, 1024, 640)  # of the dialogs, below the simplified page's own buttons


def capture_names(usb) -> list[str]:
    return [name for name in usb.files() if name.upper().endswith(".BMP")]


def still(picture: Image.Image) -> Image.Image:
    """The picture without the parts that change by themselves."""
    picture = picture.convert("RGB")
    for area in (CLOCK, DATE_AND_TIME):
        picture.paste((0, 0, 0), area)
    return picture


def test_f12_writes_the_screen_that_a_viewer_opens(vm):
    usb = vm.drive("usb")
    enter_setup(vm, usb=[usb])
    before = vm.screenshot("before")
    vm.press("f12")
    vm.wait_for_text("Please select the USB flash drive")
    vm.screenshot("picker")
    vm.press("enter")
    vm.wait_for_text("Screen Capture Successfully")
    vm.screenshot("saved")
    vm.press("enter")
    vm.wait_until_text_is_gone("Screen Capture Successfully")
    vm.stop()

    [name] = capture_names(usb)
    data = usb.read(name)
    assert len(data) == 3_145_782
    picture = Image.open(io.BytesIO(data))
    assert picture.size == (1024, 768)
    assert ImageChops.difference(still(picture), still(before)).getbbox() is None


def test_f12_without_a_drive_fails_with_a_box(vm):
    enter_setup(vm)
    vm.press("f12")
    vm.wait_for_text("Screen Capture Failed")
    vm.screenshot("no_drive")
    vm.press("enter")
    vm.wait_until_text_is_gone("Screen Capture Failed")


def test_f12_on_a_full_drive_fails_with_a_box_and_leaves_no_picture(vm):
    usb = vm.drive("usb", {"filler.bin": bytes(3 * 2**20)}, mebibytes=6)
    enter_setup(vm, usb=[usb])
    vm.press("f12")
    vm.wait_for_text("Please select the USB flash drive")
    vm.press("enter")
    vm.wait_for_text("Screen Capture Failed")
    vm.screenshot("full_drive")
    vm.press("enter")
    vm.wait_until_text_is_gone("Screen Capture Failed")
    vm.stop()
    assert capture_names(usb) == []


def type_into(vm, x, y, text):
    vm.click(x, y)
    vm.type(text)
    vm.press("enter")


def test_the_clock_is_set_and_keeps_the_day_in_its_month(vm):
    enter_setup(vm)
    vm.click((CLOCK[0] + CLOCK[2]) // 2, (CLOCK[1] + CLOCK[3]) // 2)
    vm.wait_for_text("System Date & Time setting")
    type_into(vm, YEAR_X, DATE_ROW_Y, "2024")
    type_into(vm, MONTH_X, DATE_ROW_Y, "1")
    type_into(vm, DAY_X, DATE_ROW_Y, "31")
    type_into(vm, MONTH_X, DATE_ROW_Y, "2")
    vm.move(700, 650)  # the pointer off the fields
    vm.wait_for_text("29", FIELDS)
    type_into(vm, YEAR_X, DATE_ROW_Y, "2023")
    vm.move(700, 650)
    vm.wait_for_text("28", FIELDS)
    vm.screenshot("date_time")
    vm.click_text("Save")
    vm.wait_until_text_is_gone("System Date & Time setting")

    vm.click((CLOCK[0] + CLOCK[2]) // 2, (CLOCK[1] + CLOCK[3]) // 2)
    vm.wait_for_text("System Date & Time setting")
    vm.wait_for_text("2023", FIELDS)
    vm.wait_for_text("28", FIELDS)


def test_f4_opens_the_lighting_popup_and_the_save_stores_the_choice(vm):
    enter_setup(vm)
    assert vm.store.get("SetupLedData") == b"\x01\x00\x00\x01"
    vm.press("f4")
    vm.wait_for_text("OFF", (700, 70, 870, 130))
    vm.screenshot("lighting")
    vm.press("up", "enter")
    vm.wait_until_text_is_gone("OFF", (700, 70, 870, 130))
    vm.press("f10")
    vm.wait_for_text("Save & reset")
    vm.press("enter")
    vm.wait_for_reset()
    assert vm.store.get("SetupLedData") == b"\x00\x00\x00\x00"


def text_colour(picture: Image.Image, area) -> tuple[int, int, int]:
    """The commonest bright colour of the area, which is that of its text."""
    colours = picture.convert("RGB").crop(area).getcolors(1 << 16)
    return max((count, colour) for count, colour in colours if sum(colour) > 384)[1]


def test_f8_on_the_simplified_page_says_when_nothing_can_be_booted(vm):
    enter_setup(vm)
    vm.press("f7")
    vm.wait_for_text("Boot Menu(F8)")
    vm.press("f8")
    vm.wait_for_text("The system cannot find any bootable devices.")
    vm.screenshot("boot_menu")
    vm.press("enter")
    vm.wait_until_text_is_gone("The system cannot find any bootable devices.")


def test_f8_with_every_device_disabled_opens_an_empty_menu_that_cancel_leaves(vm):
    disk = vm.drive("disk", logging_loader())
    power_on(vm, disks=[disk])
    vm.stop()
    for number in (1, 2):
        vm.store.set(f"Boot{number:04X}", load_option(f"System {number}", file_path(disk), active=False))
    vm.store.set("BootOrder", order(1, 2))
    enter_setup(vm, "without=drive-scan", disks=[disk])
    vm.press("f7")
    vm.wait_for_text("Boot Menu(F8)")
    vm.press("f8")
    vm.wait_for_text("Boot Menu", BAND)
    vm.screenshot("empty_boot_menu")
    shown = vm.read_screen(BAND)
    assert "System" not in shown and "cannot find" not in shown and "Ok" not in shown, str(shown)
    vm.press("enter")  # on Cancel, which has the focus
    vm.wait_until_text_is_gone("Boot Menu", BAND)
    vm.wait_for_text("Boot Menu(F8)")
    assert "loader: option" not in vm.log


def test_f8_on_the_simplified_page_boots_the_chosen_device_and_restores_the_screen(vm):
    disk = three_systems(vm)
    enter_setup(vm, "without=drive-scan", disks=[disk])
    vm.press("f7")
    x, y = vm.wait_for_text("Boot Menu(F8)")
    button = (x - 60, y - 12, x + 60, y + 12)
    vm.press("down")  # the focus leaves the clock, which then shows in the text's colour
    vm.wait_until(lambda: text_colour(vm.screenshot(), CLOCK) == (0xF2, 0xF5, 0xF8), "the clock in the text's colour")
    before = vm.screenshot("before")
    vm.press("f8")
    vm.wait_for_text("System 2 (QEMU HARDDISK)")
    vm.screenshot("boot_menu_with_devices")
    vm.click_text("System 2 (QEMU HARDDISK)")
    assert loader_runs(vm, 1) == [(2, "for 2")]
    vm.wait_until_text_is_gone("System 2 (QEMU HARDDISK)")
    vm.wait_for_text("Boot Menu(F8)")
    after = vm.screenshot("returned")
    assert after.size == before.size
    assert text_colour(after, CLOCK) == text_colour(before, CLOCK), "the clock looks as it did"
    for area in (TITLE, button):
        assert ImageChops.difference(after.convert("RGB").crop(area), before.convert("RGB").crop(area)).getbbox() is None
