"""The internet update, reached from the flash update page."""

from test_flash_update import BAND, UPDATE_GUID, WAIT_FOR_KEY
from test_power_on import WAITING, first_boot, set_timeout

STACK_GUID = "D1405D16-7AFC-4695-BB12-41459D3695A2"
NETWORK_ROM_POLICY, CSM_MODE = 445, 439  # in "Setup"
UEFI_ONLY, CSM_ENABLED = 6, 1


def choose_the_internet_update(vm):
    """From the power-on screen, through the advanced view's Tool tab to the flash page's "via Internet"."""
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Tool")
    vm.wait_for_text("Memory Information")
    vm.press("enter")
    vm.wait_for_text("Please select the BIOS update method.", BAND)
    vm.press("right", "enter")  # "via Internet", chosen as it takes the focus, and then taken


def test_yes_turns_the_network_stack_on_and_restarts_into_the_update(vm):
    usb = vm.drive("usb", {})
    first_boot(vm, usb=[usb])
    set_timeout(vm, WAIT_FOR_KEY)
    vm.store.set("NetworkStackVar", bytes(8), STACK_GUID, 7)
    setup = bytearray(vm.store.get("Setup"))
    setup[NETWORK_ROM_POLICY], setup[CSM_MODE] = 0, CSM_ENABLED
    vm.store.set("Setup", bytes(setup))
    vm.start(usb=[usb]).wait_for_log(WAITING)
    choose_the_internet_update(vm)
    vm.wait_for_text("Jyx Flash 3 Update")
    vm.screenshot("enable-network")
    vm.press("enter")  # on Yes
    vm.wait_for_reset()
    vm.stop()
    assert vm.store.get("NetworkStackVar", STACK_GUID)[0] == 1
    after = vm.store.get("Setup")
    assert after[NETWORK_ROM_POLICY] == UEFI_ONLY
    assert after[:NETWORK_ROM_POLICY] == bytes(setup[:NETWORK_ROM_POLICY])
    assert vm.store.get("EnterJyxUpdate", UPDATE_GUID) == b"\x01"
    vm.start(usb=[usb])
    vm.wait_for_text("Please select the BIOS update method.", BAND)
