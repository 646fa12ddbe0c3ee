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
    vm.wait_for_text("Invalid Password. HDD is Locked")
    vm.screenshot("drive_locked")
    vm.press("enter")
    vm.wait_for_log(LOCKED)
    vm.wait_for_log(LOADER_STARTED)
    assert "drive: unlocked" not in vm.log


# The inside of the password dialog's first two fields, clear of their frames.
CURRENT_FIELD = (470, 341, 730, 358)
NEW_FIELD = (470, 391, 730, 408)


def test_the_drive_page_sets_and_removes_the_user_password(vm):
    vm.start("locked-drive=SECRET,MASTER boot-flow=4")
    vm.wait_for_text("Enter User password:")
    vm.type("secret")
    vm.press("enter")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Security")
    vm.wait_for_text("Hard Drive Security")
    vm.click_text("SATA DISK 512")
    vm.wait_for_text("Security Supported")
    vm.screenshot("drive_page")

    # A wrong current password is refused by the drive itself.
    vm.click_text("Set User Password")
    vm.wait_for_text("Enter Current Password")
    vm.type("guess")
    vm.press("enter")
    # What was typed stays in its field, masked, after Enter has moved on to the next one.
    vm.wait_until(
        lambda: (shot := vm.screenshot()).crop(CURRENT_FIELD).tobytes() != shot.crop(NEW_FIELD).tobytes(),
        "the masked password in its field",
    )
    vm.screenshot("current_password_typed")
    vm.type("better")
    vm.press("enter")
    vm.type("better")
    vm.press("enter", "enter")
    vm.wait_for_text("Invalid Current Password")
    vm.press("enter")
    vm.wait_for_text("Enter Current Password")
    vm.type("secret")
    vm.press("enter")
    vm.type("better")
    vm.press("enter")
    vm.type("better")
    vm.press("enter", "enter")
    vm.wait_for_log("drive: user password set")
    vm.wait_until_text_is_gone("Enter Current Password")

    # The current one, and both new ones left empty, remove it. The row still has the focus.
    vm.press("enter")
    vm.wait_for_text("Enter Current Password")
    vm.type("better")
    vm.press("enter", "enter", "enter", "enter")
    vm.wait_for_log("drive: password cleared")
    vm.wait_for_text("Not Installed")
    vm.screenshot("password_removed")
    assert "drive: wrong user password" in vm.log
