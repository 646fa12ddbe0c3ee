"""Every tab and every sub-menu of the board's forms, reached with the keys as a user would, each page pictured."""

import sys

from rig import ROOT
from test_setup import HELP, ROWS, TABS, enter_setup

sys.path.insert(0, str(ROOT / "board"))
from builders.forms.statements import Submenu  # noqa: E402
from forms.form_set import TABS as BOARD_TABS  # noqa: E402

TITLE = (0, 120, 836, 152)
MOST_ROWS = 40
STILL_SECONDS = 1.5


def submenus(form):
    """The sub-menus that a form always shows, in its order; those made per device come and go with the devices."""
    return [item for item in form.statements if isinstance(item, Submenu)]


def picture_name(path):
    return "_".join(path).lower().replace(" ", "_")


def picture_when_still(vm, name):
    """A new tab slides in, a frame at a time on a loaded machine: the picture waits until the page stands still."""
    vm.wait_until_still(ROWS, seconds=STILL_SECONDS)
    vm.screenshot(name)


def focus_by_help(vm, help_text):
    """Steps down the rows until the help panel tells of the wanted one, which the focus alone would not show."""
    for _ in range(MOST_ROWS):
        if help_text in vm.read_screen(HELP):
            return
        vm.press_and_settle("down", ROWS, HELP)
    raise AssertionError(f"no row has the help {help_text!r}")


def walk(vm, form, path):
    for submenu in submenus(form):
        focus_by_help(vm, submenu.help)
        vm.press("enter")
        vm.wait_for_text("\\".join([*path, submenu.prompt]), TITLE)
        picture_when_still(vm, picture_name([*path, submenu.prompt]))
        walk(vm, submenu.target, [*path, submenu.prompt])
        vm.press("escape")
        vm.wait_for_text(path[-1] if len(path) == 1 else "\\".join(path), TITLE if len(path) > 1 else TABS)


def test_every_tab_and_sub_menu_is_walked_with_the_keys(vm):
    enter_setup(vm)
    vm.press("left")  # from Main to the first tab
    for number, tab in enumerate(BOARD_TABS):
        if number:
            vm.press("right")
        vm.wait_for_text(tab.title, TABS)
        picture_when_still(vm, picture_name([tab.title]))
        walk(vm, tab, [tab.title])


def test_a_sub_menu_is_reached_with_the_mouse_and_left_by_its_back_arrow(vm):
    enter_setup(vm)
    vm.click_text("Advanced", TABS)
    vm.click_text("USB Configuration")
    vm.click_text("USB Port Control")
    vm.wait_for_text("Advanced\\USB Configuration\\USB Port Control", TITLE)
    vm.screenshot("usb_port_control")
    vm.click(34, 136)  # the arrow before the title
    vm.wait_for_text("Advanced\\USB Configuration", TITLE)
