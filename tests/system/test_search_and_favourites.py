"""F9's search of the settings, and F3's favourite questions, as far as the store after the reset."""

import sys

from rig import ROOT
from test_setup import WAITING, enter_setup, setting

sys.path.insert(0, str(ROOT / "board"))
from forms.variables import setup  # noqa: E402

RESULTS = (95, 220, 945, 680)
SHORTCUTS = (624, 108, 1006, 465)
QUERY = (110, 110, 410, 140)


def query(vm, text):
    vm.click((QUERY[0] + QUERY[2]) // 2, (QUERY[1] + QUERY[3]) // 2)
    for _ in range(40):
        vm.press("backspace")
    vm.type(text)
    vm.press("enter")


def test_search_refuses_short_queries_and_a_hit_is_changed_and_saved(vm):
    enter_setup(vm)
    vm.press("f9")
    vm.wait_for_text("The search function is limited to English search terms")
    query(vm, "a")
    vm.wait_for_text("A query requires a minimum of two characters.")
    vm.press("enter")
    query(vm, "zz")
    vm.wait_for_text("Not Found")
    vm.wait_for_text("did not match any results.")
    vm.screenshot("not_found")
    vm.press("enter")
    query(vm, "fast boot")
    vm.wait_for_text("Fast Boot", RESULTS)
    vm.click_text("Disabled", RESULTS)
    vm.click_text("Enabled")
    vm.screenshot("changed")
    vm.press("escape")
    vm.wait_for_text("System Language")
    vm.press("f10")
    vm.wait_for_text("Fast Boot [Disabled]->[Enabled]")
    vm.press("enter")
    vm.wait_for_reset()
    assert setting(vm, setup.fastBoot) == 1


def test_a_favourite_is_kept_once_leads_to_its_question_and_survives_the_reset(vm):
    enter_setup(vm)
    vm.press("f3")
    vm.wait_for_text("My Favorite & Shortcut")
    vm.click_text("Delete All")
    vm.wait_until_text_is_gone("Overclock Tuner", SHORTCUTS)
    assert vm.store.get("CheckFavDelAll") == b"\x01"
    vm.click_text("Boot", (15, 108, 142, 658))
    vm.click_text("Boot Configuration")
    vm.press("right")
    vm.click_text("Fast Boot")
    vm.press("enter", "enter")
    vm.wait_for_text("Fast Boot", SHORTCUTS)
    vm.screenshot("favourites")
    assert str(vm.read_screen(SHORTCUTS)).count("Fast Boot") == 1
    vm.click_text("Fast Boot", SHORTCUTS)
    vm.wait_for_text("Boot Logo Display")  # the Boot Configuration form, where the question stands
    vm.press("f10")
    vm.wait_for_text("Save & reset")
    vm.press("enter")
    vm.wait_for_reset()
    assert len(vm.store.get("MyFav")) == 6

    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Search(F9)")
    if "JYX MODE" in vm.read_screen():  # the save may have kept the simplified view as the one to start in
        vm.press("f7")
    vm.wait_for_text("System Language")
    vm.press("f3")
    vm.wait_for_text("Fast Boot", SHORTCUTS)
    vm.click_text("Recover Default")
    vm.wait_for_text("Overclock Tuner", SHORTCUTS)
    assert vm.store.get("CheckFavDelAll") == b"\x00"
    vm.screenshot("recovered")




def test_the_tree_toolbar_pages_the_tree(vm):
    tree, out_of_the_way = (148, 110, 607, 622), (700, 690)
    page_up, page_down = (164, 641), (203, 641)
    enter_setup(vm)
    vm.press("f3")
    vm.wait_for_text("My Favorite & Shortcut")
    vm.click_text("Advanced", (15, 108, 142, 658))
    vm.click_text("expand all")
    vm.wait_for_text("SATA Port 1 Hot Plug", tree)
    vm.click(*page_down)
    vm.move(*out_of_the_way)
    vm.wait_until_text_is_gone("CPU Configuration", tree)
    vm.screenshot("tree_paged")
    vm.click(*page_up)
    vm.move(*out_of_the_way)
    vm.wait_for_text("CPU Configuration", tree)
