"""The setup passwords at power-on: who may start the system, who may enter setup, and what is left behind."""

import hashlib
import os
import struct

from rig.boot_options import logging_loader

ENGINE_SETTINGS = ("NRXQSESetup", "3B6D91C4-58E7-4A02-B1F3-6E94A7D20C58")
SYSTEM_ACCESS = "SystemAccess"
STORED_BOOT_SERVICES = 0x3
SALT_BYTES, ITERATIONS = 8, 4096
INVALID_PASSWORD = "status 0x80000002 0x03051001"
LOADER_STARTED = "loader: option"
PROMPT = "status 0x00000001 0x03051006"
ADMINISTRATOR, USER = "keeper", "walker"


def stored_form(password: str) -> bytes:
    """A slot as the driver writes it: a salt, then the salted hash of the upper-cased text."""
    salt = bytes([os.urandom(1)[0] | 1]) + os.urandom(SALT_BYTES - 1)
    return salt + hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-16-le"), salt, ITERATIONS)


def seed(vm, disk):
    vm.start("without=handshake", disks=[disk]).wait_for_log("board: halted")
    vm.stop()
    settings = stored_form(USER) + stored_form(ADMINISTRATOR) + b"\0"
    vm.store.set(*ENGINE_SETTINGS[:1], settings, guid=ENGINE_SETTINGS[1], attributes=STORED_BOOT_SERVICES)
    vm.store.set("BootTimeout", struct.pack("<H", 1))


def traces_of(password: str) -> list[bytes]:
    return [form for text in (password, password.upper()) for form in (text.encode(), text.encode("utf-16-le"))]


def wait_for_the_prompt(vm):
    """Keys typed before the box stands are hot keys of the power-on screen, or nothing."""
    vm.wait_for_log(PROMPT)
    vm.wait_for_text("Enter Password")


def test_the_user_boots_and_only_the_administrator_enters_setup(vm):
    disk = vm.drive("disk", logging_loader())
    seed(vm, disk)

    # The user's password starts the system, even when setup was asked for, and is gone from memory by then.
    vm.start("boot-flow=4 trace-variables", disks=[disk])
    wait_for_the_prompt(vm)
    vm.screenshot("power_on_prompt")
    vm.type(USER)
    vm.press("enter")
    vm.wait_for_log(LOADER_STARTED)
    vm.qmp("stop")
    memory = vm.folder / "memory.bin"
    vm.qmp("pmemsave", val=0, size=512 << 20, filename=str(memory))
    image = memory.read_bytes()
    memory.unlink()
    assert not [trace for trace in traces_of(USER) if trace in image]
    assert vm.traced_variable(SYSTEM_ACCESS) == b"\x01"
    log = vm.log
    assert not [trace for trace in traces_of(USER) + traces_of(ADMINISTRATOR) if trace.decode("latin-1") in log]
    vm.qmp("cont")

    # The administrator's opens setup.
    vm.reboot()
    wait_for_the_prompt(vm)
    vm.type(ADMINISTRATOR)
    vm.press("enter")
    vm.wait_until(lambda: vm.traced_variable(SYSTEM_ACCESS) == b"\x00", "the administrator's access")
    vm.wait_for_log(r"boot: setup entry\n(?s:.*)boot: setup entry")
    vm.wait_for_text("Jyx System Tuning")
    vm.screenshot("setup_opened")


def test_the_prompt_after_the_quiet_logo_is_on_the_text_screen(vm):
    """On a console that shows no text in graphics mode, as some do, the prompt must switch it to text mode."""
    disk = vm.drive("disk", logging_loader())
    seed(vm, disk)
    quiet_logo = bytes(40) + stored_form(ADMINISTRATOR) + b"\1"
    vm.store.set(*ENGINE_SETTINGS[:1], quiet_logo, guid=ENGINE_SETTINGS[1], attributes=STORED_BOOT_SERVICES)
    vm.start("boot-flow=4 text-hidden-in-graphics", disks=[disk])
    wait_for_the_prompt(vm)
    vm.screenshot("prompt_after_logo")
    vm.type(ADMINISTRATOR)
    vm.press("enter")
    vm.wait_for_text("Jyx System Tuning")


def test_escape_costs_no_try_and_three_wrong_passwords_halt(vm):
    disk = vm.drive("disk", logging_loader())
    seed(vm, disk)
    vm.start(disks=[disk])
    wait_for_the_prompt(vm)

    def wrong(text, last=False):
        vm.type(text)
        vm.press("enter")
        if not last:
            vm.press("enter")

    wrong("one")
    wrong("two")
    vm.press("escape")
    vm.press("escape")
    vm.type(USER)
    vm.press("enter")
    vm.wait_for_log(LOADER_STARTED)
    assert INVALID_PASSWORD not in vm.log

    vm.reboot()
    wait_for_the_prompt(vm)
    for text in ("one", "two"):
        wrong(text)
    wrong("three", last=True)
    vm.wait_for_log(INVALID_PASSWORD)
    vm.screenshot("halted")
    # Only a reset leaves this: the keys are read and dropped.
    vm.press(*USER, "enter", wait=False)
    assert LOADER_STARTED not in vm.log


def test_both_passwords_are_set_in_setup_and_asked_for_at_the_next_power_on(vm):
    disk = vm.drive("disk", logging_loader())
    vm.start("without=handshake", disks=[disk]).wait_for_log("board: halted")
    vm.stop()
    vm.start("boot-flow=4", disks=[disk])
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Security")
    vm.wait_for_text("Administrator Password")
    # The page starts at its first question; the second is one row down from the row that had the dialog.
    for keys, password in ((["enter"], ADMINISTRATOR), (["down", "enter"], USER)):
        vm.press(*keys)
        vm.wait_for_text("Create New Password")
        vm.type(password)
        vm.press("enter")
        vm.type(password.upper())
        vm.screenshot("password_dialog")
        vm.press("enter")
        vm.press("enter")
        vm.wait_until_text_is_gone("Create New Password")
    vm.press("f10")
    vm.wait_for_text("Save configuration and reset?")
    vm.press("enter")
    vm.wait_for_reset()
    vm.wait_for_log(PROMPT)
    vm.stop()

    settings = vm.store.get(*ENGINE_SETTINGS)
    user, administrator = settings[:40], settings[40:80]
    assert user.strip(b"\0") and administrator.strip(b"\0")
    assert user[SALT_BYTES:] == hashlib.pbkdf2_hmac("sha256", USER.upper().encode("utf-16-le"), user[:SALT_BYTES],
                                                   ITERATIONS)
    assert not [trace for trace in traces_of(USER) + traces_of(ADMINISTRATOR) if trace in vm.store.path.read_bytes()]
