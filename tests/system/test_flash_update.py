"""The firmware update from a USB drive, reached from the Tool tab; and the roads that open it by themselves."""

import functools
import struct
import tempfile
from pathlib import Path

import pytest
from builders import capsule, signing, update_samples
from builders import volume as fv
from rig import ROOT
from rig.screen import ScreenText
from test_power_on import WAITING, first_boot, set_timeout

FIRMWARE = ROOT / "build/firmware"
SIGNING = FIRMWARE / "generated/signing"
DRIVER = FIRMWARE / "update_driver.efi"
BAND = (0, 170, 1024, 460)  # the method page's band, which the reader takes better alone
BAR_START, BAR_END = (104, 650), (864, 650)  # inside the progress bar's rim
BAR_OUTSIDE = (104, 675)
EXIT_BUTTON = (944, 731)
STARTED = "update driver: started"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
UPDATE_GUID = "96569704-FCF8-4D11-9972-95C0E1FF65B7"
WAIT_FOR_KEY = 0xFFFF
TPM_ACTIVE, TPM_DEVICE_MISSING = 13, 18  # in "Setup"
CAPSULE_HEADER_SIZE = 28  # in front of the image, in the capsule that the board hands over


@functools.cache
def signed_driver() -> bytes:
    return capsule.signed(DRIVER, SIGNING / "update.key", SIGNING / "update.pem")


def good_image(**manifest) -> bytes:
    return capsule.image(capsule.flash_contents(signed_driver()), **manifest)


def signed_by_another_key() -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        key, certificate, output = (Path(folder) / name for name in ("other.key", "other.pem", "other.efi"))
        signing.make_key(key, certificate, "/CN=Someone else/")
        signing.sign(DRIVER, key, certificate, output)
        return output.read_bytes()


CODE = 0x1010  # a byte of the update driver's code


def altered_driver() -> bytes:
    driver = bytearray(signed_driver())
    driver[CODE] ^= 0xFF
    return bytes(driver)


def driver_claiming_another_image() -> bytes:
    """The altered driver, with the build's true signature over attributes that no longer match what they sign: the
    contents now name the altered code's hash."""
    unsigned = bytearray(DRIVER.read_bytes())
    unsigned[CODE] ^= 0xFF
    with tempfile.TemporaryDirectory() as folder:
        altered = Path(folder) / "altered.efi"
        altered.write_bytes(unsigned)
        digest = update_samples.image_digest(capsule.signed(altered, SIGNING / "update.key", SIGNING / "update.pem"))
    return update_samples.with_image_digest(altered_driver(), digest)


def signed_by_an_issued_key() -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        key, certificate, output = (Path(folder) / name for name in ("leaf.key", "leaf.pem", "leaf.efi"))
        signing.issue_key(key, certificate, SIGNING / "update.key", SIGNING / "update.pem", "/CN=Foyer update signer/")
        signing.sign(DRIVER, key, certificate, output)
        return output.read_bytes()


def zero_size_section() -> bytes:
    """The driver's file holds a section whose size is 0, which a walk that trusted it would never leave."""
    broken = fv.volume([fv.file(capsule.UPDATE_DRIVER_GUID, fv.FILE_DRIVER, [b"\0\0\0\x10" + bytes(60)])])
    return capsule.image(broken)


def enter_tool_tab(vm, usb, options=""):
    first_boot(vm, usb=[usb])
    set_timeout(vm, WAIT_FOR_KEY)
    vm.start(options, usb=[usb]).wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Tool")
    vm.wait_for_text("Memory Information")


USB_VOLUME_ROW = 1  # after the volume of the kernel that the machine starts


def open_file_list(vm, usb, options=""):
    """The Tool tab's first row, the storage method twice, then the USB drive: its root folder is listed."""
    enter_tool_tab(vm, usb, options)
    vm.press("enter")
    vm.wait_for_text("Please select the BIOS update method.", BAND)
    vm.screenshot("method")
    vm.press("enter")  # the storage method, chosen as it took the focus
    vm.wait_for_text("Storage Device(s)")
    vm.press(*["down"] * USB_VOLUME_ROW, "enter")


def choose(vm, row):
    vm.press("home", *["down"] * row, "enter")


def read_flash(vm, size):
    address = int(vm.wait_for_log(r"flash: part at 0x(\w+)").group(1), 16)
    dump = vm.folder / "flash.bin"
    vm.qmp("pmemsave", val=address, size=size, filename=str(dump))
    return dump.read_bytes()


def test_signed_image_in_a_folder_is_flashed_and_the_machine_resets(vm):
    image = good_image(version=("18", "05"), date="12/01/2026")
    usb = vm.drive("usb", {"updates/demo.CAP": image})
    open_file_list(vm, usb)
    vm.wait_for_text("File Path: fs1:\\")  # the drive's row, by the same number
    assert "[USB" not in str(ScreenText(vm.screenshot("drives"))), "a row is the volume's name alone"
    choose(vm, 0)
    vm.wait_for_text("File Path: fs1:\\updates\\")
    vm.screenshot("folder")
    choose(vm, 1)  # after ".."
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    for text in ("Model: KRG-M100", "Ver. 1805", "Date: 12/01/2026"):
        vm.wait_for_text(text)
    vm.screenshot("question")
    vm.press("enter")
    vm.wait_for_log("update: flashed")
    contents = image[4096:]
    assert read_flash(vm, len(contents)) == contents
    vm.wait_for_log("console: keyboard locked")
    screen = vm.wait_for_text_before_reset("Update successfully! System will be reset!")
    screen.save(vm.folder / "success.png")
    assert screen.getpixel(BAR_END) == screen.getpixel(BAR_START), "the progress bar is not full"


def test_bad_files_are_refused_without_running_their_code(vm):
    files = {
        "1unsigned.CAP": capsule.image(capsule.flash_contents(DRIVER.read_bytes())),
        "2altered.CAP": capsule.image(capsule.flash_contents(altered_driver())),
        "3other_key.CAP": capsule.image(capsule.flash_contents(signed_by_another_key())),
        "4short.CAP": good_image()[:28],
        "5zero_size.CAP": zero_size_section(),
        "6forged.CAP": capsule.image(capsule.flash_contents(update_samples.with_forged_signature(signed_driver()))),
        "7mismatched.CAP": capsule.image(capsule.flash_contents(driver_claiming_another_image())),
        "8chain.CAP": capsule.image(capsule.flash_contents(signed_by_an_issued_key())),
    }
    usb = vm.drive("usb", files)
    open_file_list(vm, usb)
    vm.wait_for_text("8chain.CAP")
    for row in range(7):
        choose(vm, row)
        vm.wait_for_text("Do you want to read this file?")
        vm.press("enter")
        vm.wait_for_text(NOT_UEFI)
        if row == 0:
            vm.screenshot("refused")
        vm.press("enter")
        vm.wait_until_text_is_gone(NOT_UEFI)
    assert STARTED not in vm.log
    choose(vm, 7)
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    assert STARTED in vm.log
    vm.press("enter")
    vm.wait_for_log("update: flashed")


def with_size_field(image: bytes, size: int) -> bytes:
    return image[:24] + struct.pack("<I", size) + image[28:]


def test_a_file_longer_than_its_image_is_searched_from_its_first_byte_and_flashes_its_image(vm):
    """Zeros after the image: the size field no longer narrows the search, the volumes on their 4 KiB steps are found
    from the file's start, and the driver validates and writes the image that its header describes. A header that
    claims more than the file holds is refused before the driver reads it."""
    image = good_image(version=("18", "06"))
    usb = vm.drive("usb", {"a_claims_more.CAP": with_size_field(image, len(image) + 4096),
                           "b_padded.CAP": image + bytes(4096)})
    open_file_list(vm, usb)
    vm.wait_for_text("b_padded.CAP")
    choose(vm, 0)
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Selected file is not a proper BIOS!")
    vm.press("enter")
    vm.wait_until_text_is_gone("Selected file is not a proper BIOS!")

    choose(vm, 1)
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    vm.wait_for_text("Ver. 1806")
    vm.screenshot("padded-question")
    vm.press("enter")
    vm.wait_for_log("update: flashed")
    contents = image[4096:]
    assert f"update: flashed {len(contents)} bytes" in vm.log, "the zeros after the image are not written"
    assert read_flash(vm, len(contents)) == contents
    vm.wait_for_text_before_reset("Update successfully! System will be reset!")


def test_another_model_and_a_failing_flash(vm):
    usb = vm.drive("usb", {"a_other.CAP": good_image(model="KRG-Z900"), "b_good.CAP": good_image()})
    open_file_list(vm, usb, "fail=flash-write")
    vm.wait_for_text("b_good.CAP")
    choose(vm, 0)
    vm.press("enter")
    vm.wait_for_text("Selected file is not a proper BIOS!")
    vm.press("enter")

    choose(vm, 1)
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    vm.press("enter")
    vm.wait_for_text("BIOS update failed!")
    vm.screenshot("failed")
    vm.wait_for_log("console: keyboard unlocked")
    vm.press("enter")
    vm.wait_until_text_is_gone("BIOS update failed!")
    after = vm.screenshot("after-failure")
    assert "Processing..." in str(ScreenText(after)), "the progress text stays as it was"
    assert after.getpixel(BAR_START) != after.getpixel(BAR_OUTSIDE), "the bar stays where it stopped"
    vm.press("escape")  # the keys still work
    vm.wait_for_text("Do you want to leave JYX Flash 3?", BAND)


def test_the_screen_follows_a_slow_flash_and_takes_no_input_meanwhile(vm):
    image = good_image()
    usb = vm.drive("usb", {"good.CAP": image})
    open_file_list(vm, usb, "flash-delay=1500")
    choose(vm, 0)
    vm.wait_for_text("Do you want to read this file?")
    vm.press("enter")
    vm.wait_for_text("Do you really want to update BIOS?")
    vm.press("enter")
    vm.wait_for_text("Processing...")
    first = vm.screenshot("flashing")
    vm.click(*EXIT_BUTTON)  # the pointer is not locked with the keyboard
    vm.wait_until(lambda: vm.screenshot().getpixel(BAR_START) != first.getpixel(BAR_START), "the bar to grow")
    vm.wait_for_log("update: flashed")
    screen = vm.wait_for_text_before_reset("Update successfully! System will be reset!")
    assert "Do you want to leave" not in str(ScreenText(screen, BAND))


def capsule_boot(vm, image: bytes, options: str = ""):
    file = vm.folder / "update.cap"
    file.write_bytes(image)
    first_boot(vm)
    vm.start(f"boot-mode=18 capsule=update.cap {options}", qemu=["-fw_cfg", f"name=opt/foyer/update.cap,file={file}"])


@pytest.mark.parametrize("padding", [pytest.param("", id="exact"), pytest.param("capsule-padded", id="padded")])
def test_boot_mode_18_flashes_its_capsule_unprompted(vm, padding):
    image = good_image()
    assert (CAPSULE_HEADER_SIZE + len(image)) % 4096, "the padded capsule must run past its image"
    capsule_boot(vm, image, f"{padding} flash-delay=1000")
    vm.wait_for_text("Processing...")
    vm.screenshot("flashing")
    vm.wait_for_log("update: flashed")
    contents = image[4096:]
    assert read_flash(vm, len(contents)) == contents
    vm.wait_for_text_before_reset("Update successfully! System will be reset!")


@pytest.mark.parametrize("image", [pytest.param(b"\0" * 64, id="no image"),
                                   pytest.param(good_image(model="KRG-Z900"), id="another model")])
def test_boot_mode_18_says_when_its_capsule_fails(vm, image):
    capsule_boot(vm, image)
    vm.wait_for_text("Update failed!")
    vm.screenshot("failed")
    assert "update: flashed" not in vm.log


def test_a_request_to_update_opens_the_page_and_is_cleared(vm):
    first_boot(vm)
    vm.store.set("EnterJyxUpdate", b"\x01", UPDATE_GUID, 3)
    vm.start()
    vm.wait_for_text("Please select the BIOS update method.", BAND)
    vm.stop()
    assert vm.store.get("EnterJyxUpdate", UPDATE_GUID) == b"\x00"


def test_the_encryption_notice_comes_first_and_no_ends_there(vm):
    usb = vm.drive("usb", {"good.CAP": good_image()})
    first_boot(vm, usb=[usb])
    setup = bytearray(vm.store.get("Setup"))
    setup[TPM_ACTIVE], setup[TPM_DEVICE_MISSING] = 1, 0
    vm.store.set("Setup", bytes(setup))
    open_file_list(vm, usb)
    choose(vm, 0)
    vm.wait_for_text("Important Notice!!!")
    vm.press("escape")
    vm.wait_until_text_is_gone("Important Notice!!!")
    choose(vm, 0)
    vm.wait_for_text("Important Notice!!!")
    vm.press("enter")
    vm.wait_for_text("Do you want to read this file?")


def test_leaving_goes_back_to_setup_and_in_recovery_mode_resets(vm):
    usb = vm.drive("usb", {"good.CAP": good_image()})
    open_file_list(vm, usb)
    vm.press("escape")
    vm.wait_for_text("Do you want to leave JYX Flash 3?", BAND)
    vm.press("enter")
    vm.wait_for_text("Memory Information")
    vm.stop()

    vm.start("boot-mode=32")
    vm.wait_for_text("VORN JYX Flash 3 Utility v03.00")
    vm.press("escape")
    vm.wait_for_text("Do you want to leave JYX Flash 3?", BAND)
    vm.press("enter")
    vm.wait_for_reset()
