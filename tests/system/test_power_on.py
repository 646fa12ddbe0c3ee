"""From power-on to an operating system: the logo, the hot keys, the boot order."""

import io
import re
import struct
import subprocess
from pathlib import Path

from PIL import Image, ImageChops
from rig.boot_options import LOADER_PATH, file_path, key_option, load_option, loader_runs, logging_loader, order

HINT = "Please press DEL or F2 to enter UEFI BIOS setting"
WAITING = "boot: waiting for a key"
SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
WAIT_FOR_KEY = 0xFFFF
SCAN_F5, SCAN_F6 = 0x0F, 0x10


def first_boot(vm, **start):
    """Lets the board seed its variables, so that the test can change them."""
    vm.start("without=handshake", **start).wait_for_log("board: halted")
    vm.stop()


def set_timeout(vm, seconds):
    vm.store.set("BootTimeout", struct.pack("<H", seconds))


def test_logo_then_text_screen_then_systemd_boot(vm):
    disk = vm.drive("disk", {
        LOADER_PATH: SYSTEMD_BOOT.read_bytes(),
        "loader/loader.conf": b"timeout menu-force\n",
        "system.efi": logging_loader()[LOADER_PATH],
        **{f"loader/entries/{name}.conf": b"title %s system\nefi /system.efi\n" % name.encode()
           for name in ("Lower", "Middle", "Upper")},
    })
    first_boot(vm, disks=[disk])
    set_timeout(vm, WAIT_FOR_KEY)
    vm.start("without=pointer", disks=[disk]).wait_for_log(WAITING)
    vm.wait_for_text(HINT)
    assert vm.screenshot("logo").getbbox()[1] > 100, "the logo does not reach up to the top edge"
    vm.press("tab")
    vm.wait_for_text("F8 for the boot menu")
    vm.wait_until_text_is_gone(HINT)
    vm.screenshot("text_screen")
    vm.press("del")
    vm.wait_for_log("boot: setup ended")  # at once, for want of a pointer
    vm.stop()

    set_timeout(vm, 1)
    vm.start(disks=[disk]).wait_for_log("boot: starting an image")
    vm.wait_for_text("Middle system")
    vm.screenshot("systemd_boot")


def test_usb_drive_boots_after_moving_to_another_port(vm):
    stick = vm.drive("stick", logging_loader())

    def in_port(port):
        return ["-drive", f"if=none,format=raw,id=stick,file={stick.path}",
                "-device", f"usb-storage,drive=stick,serial=FOYER42,port={port}"]

    first_boot(vm, qemu=in_port(2))
    [number] = struct.unpack("<H", vm.store.get("BootOrder")[-2:])
    set_timeout(vm, 0)
    vm.start("without=drive-scan", qemu=in_port(5))
    assert loader_runs(vm, 1) == [(number, "")]


def test_boot_next_then_the_rebuilt_order(vm):
    disk = vm.drive("disk", logging_loader())
    first_boot(vm)
    set_timeout(vm, 0)
    for number in (1, 2, 3, 4):
        option = load_option(f"System {number}", file_path(disk), active=number != 3, data=b"for %d" % number)
        vm.store.set(f"Boot{number:04X}", option)
    vm.store.set("BootOrder", order(3, 1))
    vm.store.set("BootNext", order(2))

    vm.start("without=drive-scan", disks=[disk])
    assert loader_runs(vm, 4) == [(2, "for 2"), (1, "for 1"), (2, "for 2"), (4, "for 4")]
    assert vm.store.get("BootOrder") == order(1, 2, 4, 3)
    assert vm.store.get("BootNext") is None


def test_key_option_boots_its_target_unless_the_target_has_changed(vm):
    disk = vm.drive("disk", logging_loader())
    first_boot(vm)
    set_timeout(vm, WAIT_FOR_KEY)
    options = {number: load_option(f"System {number}", file_path(disk)) for number in (1, 2, 3)}
    for number, option in options.items():
        vm.store.set(f"Boot{number:04X}", option)
    vm.store.set("Key0010", key_option(2, options[2] + b"as it once was", SCAN_F5))
    vm.store.set("Key0011", key_option(3, options[3], SCAN_F6))

    vm.start("without=drive-scan", disks=[disk]).wait_for_log(WAITING)
    vm.press("f5", "f6")
    assert loader_runs(vm, 1) == [(3, "")]


def test_boot_graphics_table_describes_the_logo_on_screen(vm):
    first_boot(vm)
    logo_at_native_resolution = b"\2"
    vm.store.set("NRXQSESetup", vm.store.get("NRXQSESetup")[:80] + logo_at_native_resolution)
    vm.start("without=handshake display=1920x1080", probe="boot_graphics")
    vm.wait_for_log("board: halted")
    [table] = re.findall(r"BGRT (\w+)", vm.log)
    (vm.folder / "bgrt.dat").write_bytes(bytes.fromhex(table))
    screen = vm.screenshot("native_logo")
    assert screen.size == (1920, 1080)

    decoded = subprocess.run(["iasl", "-d", "bgrt.dat"], cwd=vm.folder, check=True, capture_output=True, text=True)
    listing = (vm.folder / "bgrt.dsl").read_text()
    assert "checksum" not in (decoded.stdout + decoded.stderr).lower()
    assert re.search(r"Displayed : 1", listing)
    address, left, top = (int(re.search(rf"Image {field} : (\w+)", listing)[1], 16)
                          for field in ("Address", "OffsetX", "OffsetY"))

    vm.qmp("pmemsave", val=address, size=4 << 20, filename=str(vm.folder / "logo.bmp"))
    logo = Image.open(io.BytesIO((vm.folder / "logo.bmp").read_bytes()))
    assert logo.height == 1080 * 4 // 10 and logo.getbbox()
    on_screen = screen.crop((left, top, left + logo.width, top + logo.height))
    assert ImageChops.difference(logo, on_screen).getbbox() is None
