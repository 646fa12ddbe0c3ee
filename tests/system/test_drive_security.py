"""A drive that comes up locked: its password prompt at power-on, and the boot that follows either way."""

from rig.boot_options import logging_loader

LOCKED = "status 0x80000002 0x03051004"
LOADER_STARTED = "loader: option"


def test_a_locked_drive_unlocks_or_stays_locked_and_the_boot_goes_on(vm):
    disk = vm.drive("disk", logging_loader())
    vm.start("without=handshake", disks=[disk]).wait_for_log("board: halted")
    vm.stop()

    vm.start("locked-drive=SECRET,MASTER", disks=[disk])
    vm.wait_for_text("Enter User password:")
    vm.screenshot("drive_prompt")
    vm.type("wrong")
    vm.press("enter")
    vm.press("enter")
    vm.type("secret")
    vm.press("enter")
    vm.wait_for_log("drive: unlocked with the user password")
    vm.wait_for_log("drive: frozen")
    vm.wait_for_log(LOADER_STARTED)
    assert LOCKED not in vm.log

    vm.reboot()
    vm.wait_for_text("Enter User password:")
    for wrong in ("a", "b", "c"):
        vm.type(wrong)
        vm.press("enter")
        vm.press("enter")
    vm.wait_for_text("Enter Master password:")
    vm.type("d")
    vm.press("enter")
    vm.press("enter")
    vm.type("e")
    vm.press("enter")
    vm.wait_for_log(LOCKED)
    vm.wait_for_log(LOADER_STARTED)
    assert "drive: unlocked" not in vm.log
