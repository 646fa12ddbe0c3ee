"""The front page as a user reaches it: Escape outside the advanced view's forms, and Yes to leaving without the
changes. From there its tiles boot a disk's entry, reorder the boot priority, and go back into setup."""

from rig.boot_options import loader_runs, order
from test_setup import TABS, enter_setup, three_systems

LEAVE_QUESTION = "Quit without saving?"
FAVOURITES_GUID = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
TILE_ROW = (90, 555, 934, 680)  # the tiles, as far as the row shows them
BACK_BUTTON = (64, 104)
ENTRIES = (340, 130, 920, 698)
ENTRY_X, FIRST_ENTRY_Y, ENTRY_PITCH = 605, 165, 60  # the middle of the first entry, and from one entry to the next


def leave_for_the_front_page(vm):
    vm.press("escape")
    vm.wait_for_text(LEAVE_QUESTION)
    vm.press("enter")
    vm.wait_for_text("Start")


def back_into_setup(vm):
    vm.click_text("Setup", TILE_ROW)
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("Hardware Monitor")  # on the tab where the advanced view was left


def test_escape_outside_the_forms_leads_to_the_front_page_and_its_tiles(vm):
    disk = three_systems(vm)
    vm.store.set("CheckFavDelAll", b"\x01", FAVOURITES_GUID)  # the user has removed every favourite
    enter_setup(vm, "without=drive-scan trace-variables", disks=[disk])

    # Around the forms: a button of the header, reached by the keyboard.
    vm.press("tab", "right")
    leave_for_the_front_page(vm)
    vm.screenshot("front_page")
    assert "Boot Override" not in vm.read_screen(TILE_ROW), "the last tile stands beyond the row's edge"
    vm.press("right", "right", "right", "right")
    vm.wait_for_text("Boot Override", TILE_ROW)
    vm.screenshot("front_page_scrolled")

    vm.press("enter")
    vm.wait_for_text("BBS Menu")
    vm.screenshot("boot_override")
    vm.click_text("System 2", ENTRIES)
    assert loader_runs(vm, 1) == [(2, "for 2")]
    vm.wait_for_text("Start")  # when the loader returns

    vm.press("left")
    vm.press("enter")
    vm.wait_for_text("Boot Order")
    vm.screenshot("boot_priority")
    vm.wait_for_text("System 3", ENTRIES)
    vm.drag((ENTRY_X, FIRST_ENTRY_Y + 2 * ENTRY_PITCH), (ENTRY_X, FIRST_ENTRY_Y - ENTRY_PITCH // 3))
    vm.move(0, 0)
    vm.wait_until_still(ENTRIES)
    vm.screenshot("boot_priority_reordered")
    vm.click(*BACK_BUTTON)
    vm.wait_for_text("Save configuration and exit?")
    vm.press("enter")
    vm.wait_for_text("Start")
    vm.screenshot("front_page_again")
    assert vm.traced_variable("BootOrder") == order(3, 1, 2)

    # Setup opens as at power-on. A tab whose form has nothing to focus keeps the focus that a click gave it.
    back_into_setup(vm)
    vm.click_text("My Favorites", TABS)
    leave_for_the_front_page(vm)

    # Escape in a tab's form leaves setup.
    back_into_setup(vm)
    vm.click_text("Main", TABS)
    vm.wait_for_text("System Language")
    vm.press("escape")
    vm.wait_for_text(LEAVE_QUESTION)
    vm.press("enter")
    vm.wait_for_log("boot: setup ended")
