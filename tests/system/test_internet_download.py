"""The internet update against real servers on a network of the test's own: the lease, the lookup, the index, the
archive, its copy on the USB drives and the flash."""

import random
import subprocess

import pytest
from rig import network
from rig.concentrator import Concentrator
from rig.screen import ScreenText
from test_flash_update import BAND, DRIVER, WAIT_FOR_KEY, capsule, good_image, read_flash, signed_driver
from test_internet_update import NETWORK_ROM_POLICY, STACK_GUID, UEFI_ONLY, choose_the_internet_update
from test_power_on import WAITING, first_boot, set_timeout

INDEX = "/pub/VORN/mb/idx/AM4/private/KRG-M100-BASE-SERIES.idx"
RELEASES = "/pub/VORN/mb"
ARCHIVE = "KRG1903.zip"
ENTRY = "KRG1903.CAP"
CONNECTING = "Please select the Internet connection type."
LATEST = "Latest BIOS file:"
DHCP_ICON = (330, 356, 395, 400)  # above the focused DHCP button's name


def release(version: int, name: str = ARCHIVE) -> str:
    return f"<version> {version}\r\n<release-date> 25/03/2019\r\n<path> {RELEASES}/{name}\r\n"


def zipped(folder, name: str, data: bytes) -> bytes:
    """An archive as `zip` makes it, with the entry's data deflated."""
    source = folder / "zip-source"
    source.mkdir(exist_ok=True)
    (source / name).write_bytes(data)
    archive = folder / "archive.zip"
    archive.unlink(missing_ok=True)
    subprocess.run(["zip", "-q", "-j", "-9", archive, source / name], check=True)
    return archive.read_bytes()


@pytest.fixture
def net(vm):
    network_ = network.Network(vm.folder)
    yield network_
    network_.close()


def open_internet_update(vm, net, usb=(), disks=()):
    """Setup's Tool tab, the flash update, and "via Internet", with the network stack already on."""
    first_boot(vm, usb=usb)
    set_timeout(vm, WAIT_FOR_KEY)
    vm.store.set("NetworkStackVar", b"\x01" + bytes(7), STACK_GUID, 7)
    setup = bytearray(vm.store.get("Setup"))
    setup[NETWORK_ROM_POLICY] = UEFI_ONLY
    vm.store.set("Setup", bytes(setup))
    vm.start(usb=usb, disks=disks, qemu=network.QEMU_CARD, wrapper=net.wrapper).wait_for_log(WAITING)
    choose_the_internet_update(vm)
    vm.wait_for_text(CONNECTING, BAND)


def white_pixels(picture, area) -> int:
    return sum(1 for pixel in picture.convert("RGB").crop(area).getdata() if min(pixel) > 200)


def choose_dhcp(vm):
    vm.press("enter", "enter")  # the first press only marks the choice


def assert_steps_in_log(log, *steps):
    """The client's own account of its steps, through the board's status-code listener, in the order they were taken."""
    at = 0
    for step in steps:
        at = log.find(f"debug: {step}", at)
        assert at >= 0, step


@pytest.mark.parametrize("web", [network.KEEP_ALIVE, network.CLOSE, network.HTTP10])
def test_dhcp_finds_the_newest_release_downloads_it_to_the_usb_drives_and_flashes_it(vm, web):
    """Whether the web server keeps the connection after the index or closes it, the archive comes whole."""
    net = network.Network(vm.folder, web=web)
    try:
        dhcp_download_and_flash(vm, net)
    finally:
        vm.stop()
        net.close()


def dhcp_download_and_flash(vm, net):
    firmware = random.Random(1903).randbytes(3 << 20)  # which deflate cannot shrink: the download takes seconds
    image = capsule.image(capsule.flash_contents(signed_driver(), firmware), version=("19", "03"), date="03/25/2019")
    net.publish(INDEX, (release(1903) + release(1804, "KRG1804.zip")).encode())
    net.publish(f"{RELEASES}/{ARCHIVE}", zipped(vm.folder, ENTRY, image))
    usb = [vm.drive("usb1", {}), vm.drive("usb2", {})]
    disk = vm.drive("disk", {})
    open_internet_update(vm, net, usb=usb, disks=[disk])
    # The focus fills the button with the accent: its icon must stand out in white, not vanish in the fill.
    vm.wait_until(lambda: white_pixels(vm.screenshot(), DHCP_ICON) > 150, "the focused DHCP button's icon in white")
    vm.screenshot("connection-type")
    choose_dhcp(vm)
    vm.wait_for_text(LATEST, BAND)
    vm.wait_for_text(ARCHIVE, BAND)
    vm.screenshot("offer")
    vm.press("enter")
    vm.wait_for_text("Downloading file from the internet...")
    vm.wait_for_text("Vorn Network")
    vm.wait_for_text("Progress:")  # the box follows the transfer
    vm.screenshot("downloading")
    vm.wait_for_text("Do you really want to update BIOS?")
    for text in ("Download successfully!", "Ver. 1903"):
        vm.wait_for_text(text)
    vm.screenshot("question")
    vm.press("enter")
    vm.wait_for_log("update: flashed")
    flashing = vm.screenshot("flashing")
    assert "File Path: fs0:\\" in str(ScreenText(flashing))
    assert "VORN-" not in str(ScreenText(flashing)), "the path line names no file that was chosen on the page"
    assert_steps_in_log(vm.log, "Cable_Init start success:", "DNS_GetIPbyName TransactionID = ", "RemoteIP = ",
                        "HTTP Start", "Now version is :1903", f"Rom name is {ARCHIVE}",
                        f"TransferData = GET {RELEASES}/{ARCHIVE}", "Check CRC32 ok!!", "CopyFileToUSB")
    assert read_flash(vm, len(image) - 4096) == image[4096:]
    vm.wait_for_text_before_reset("Update successfully! System will be reset!")
    vm.stop()
    assert [drive.read(ENTRY) for drive in usb] == [image, image]
    assert disk.files() == []
    assert any(f"GET {RELEASES}/{ARCHIVE} HTTP/1.1\" 200" in line for line in net.requests)


UP_TO_DATE = "BIOS version is already up to date!"
NO_RELEASE = f"<release-date> 25/03/2019\r\n<path> {RELEASES}/{ARCHIVE}\r\n"  # and no "<version>"


@pytest.mark.parametrize("served, title, text, link", [
    pytest.param({INDEX: release(1804)}, None, UP_TO_DATE, "Internet (Online)", id="up to date"),
    pytest.param({INDEX: NO_RELEASE}, None, UP_TO_DATE, "Internet (Online)", id="no release"),
    pytest.param({}, "File not found!", "Server connection failed.", "Internet (Offline)", id="no index"),
])
def test_what_the_index_says_ends_on_the_status_page(vm, net, served, title, text, link):
    for path, body in served.items():
        net.publish(path, body.encode())
    open_internet_update(vm, net)
    choose_dhcp(vm)
    vm.wait_for_text(text, BAND)
    if title:  # the reader misses the smile of "up to date"
        vm.wait_for_text(title, BAND)
    vm.screenshot("status")
    vm.press("enter")
    vm.wait_for_text(link)  # on the flash update page, which says whether the link stayed up
    if link == "Internet (Online)":  # a second visit asks the server again at once, over the same link
        vm.click_text(link)
        vm.wait_for_text(text, BAND)
        vm.screenshot("second-visit")
        assert vm.log.count("debug: Cable_Init start success:") == 1
        vm.wait_until(lambda: sum(f"GET {INDEX} " in line for line in net.requests) == 2, "the second index request")
        vm.press("enter")  # the status page's OK has the focus on this visit too
        vm.wait_until_text_is_gone(text, BAND)
    assert "update driver: started" not in vm.log


OK_BUTTON = (700, 546)
OCTET_X, ADDRESS_Y = (576, 626, 676, 726), (328, 368, 408, 448)  # the middle of each box


def type_octets(vm, *addresses):
    """Into each box its octet, as the user clicks it, types and confirms."""
    for y, address in zip(ADDRESS_Y, addresses):
        for x, octet in zip(OCTET_X, address.split(".")):
            vm.click(x, y)
            vm.type(octet)
            vm.press("enter")


def test_fixed_addresses_fall_back_to_the_second_resolver_and_download(vm):
    net = network.Network(vm.folder, dhcp=False)
    try:
        image = good_image(version=("19", "03"))
        net.publish(INDEX, release(1903).encode())
        net.publish(f"{RELEASES}/{ARCHIVE}", zipped(vm.folder, ENTRY, image))
        usb = [vm.drive("usb", {})]
        open_internet_update(vm, net, usb=usb)
        vm.press("right", "right", "enter", "enter")  # "Fixed IP", marked and then taken
        vm.wait_for_text("Please enter the following addresses:", BAND)
        vm.screenshot("fixed-ip")
        type_octets(vm, "10.0.0.50", "255.255.255.0", network.SERVER, network.SILENT_DNS)
        vm.screenshot("addresses")
        vm.click(*OK_BUTTON)
        vm.wait_for_text(LATEST, BAND)
        assert f"query[A] {network.HOST}" in net.dns_log
        vm.press("enter")
        vm.wait_for_text("Do you really want to update BIOS?")
        vm.stop()
        assert usb[0].read(ENTRY) == image
    finally:
        vm.stop()
        net.close()


@pytest.mark.parametrize("archive, entry", [
    pytest.param("bad-crc", ENTRY, id="bad CRC"),
    pytest.param("cut short", ENTRY, id="early close"),
    pytest.param("unsigned", ENTRY, id="unsigned image"),
    pytest.param("good", "\\EFI\\BOOT\\BOOTX64.EFI", id="boot path entry"),
])
def test_a_bad_archive_starts_nothing_and_overwrites_no_boot_file(vm, net, archive, entry):
    good = good_image(version=("19", "03"))
    large = capsule.image(capsule.flash_contents(signed_driver(), random.Random(5).randbytes(3 << 20)),
                          version=("19", "03"))  # so that the server is still sending when it goes
    data = {"good": good, "bad-crc": good, "cut short": large,
            "unsigned": capsule.image(capsule.flash_contents(DRIVER.read_bytes()), version=("19", "03"))}[archive]
    name = entry.replace("\\", "_")
    packed = bytearray(zipped(vm.folder, name, data))
    if entry != name:  # the name in the archive as another tool could write it
        packed = packed.replace(name.encode(), entry.encode())
    if archive == "bad-crc":
        packed[14] ^= 0xFF  # the CRC-32 in the local header
    net.publish(INDEX, release(1903).encode())
    net.publish(f"{RELEASES}/{ARCHIVE}", bytes(packed))
    boot_file = b"the boot loader"
    usb = [vm.drive("usb", {"EFI/BOOT/BOOTX64.EFI": boot_file})]
    open_internet_update(vm, net, usb=usb)
    choose_dhcp(vm)
    vm.wait_for_text(LATEST, BAND)
    vm.press("enter")
    if archive == "unsigned":
        vm.wait_for_text("Selected file is not a UEFI BIOS!")
        vm.press("enter")
    elif archive == "bad-crc":
        vm.wait_for_text("File not found!", BAND)
    elif archive == "cut short":
        vm.wait_for_text("Progress:")
        net.stop("nginx")
        vm.wait_for_text("File not found!", BAND)
    else:
        vm.wait_for_text("Do you really want to update BIOS?")
        vm.press("tab", "enter")  # No
    vm.screenshot("refused")
    vm.stop()
    assert ("update driver: started" in vm.log) == (archive == "good")
    assert "update: flashed" not in vm.log
    assert usb[0].read("EFI/BOOT/BOOTX64.EFI") == boot_file
    if archive == "good":
        assert usb[0].read("BOOTX64.EFI") == good  # only its base name is used
    if archive in ("bad-crc", "cut short"):
        assert usb[0].files() == ["EFI/BOOT/BOOTX64.EFI"]


def test_a_silent_network_fails_in_bounded_time_and_a_second_try_works(vm):
    net = network.Network(vm.folder, dhcp=False)
    try:
        net.publish(INDEX, release(1804).encode())
        open_internet_update(vm, net)
        choose_dhcp(vm)
        vm.wait_for_text("Connection Failed.", BAND)
        vm.screenshot("silent")
        net.start_dhcp()
        vm.press("enter")
        vm.click_text("Internet (Offline)")
        vm.wait_for_text(CONNECTING, BAND)
        choose_dhcp(vm)
        vm.wait_for_text("BIOS version is already up to date!", BAND)
    finally:
        vm.stop()
        net.close()


ACCOUNT_BOX, PASSWORD_BOX = (456, 368), (456, 418)
PASSWORD = "Sesame-4711"


def enter_pppoe_account(vm, password):
    vm.press("right", "enter", "enter")  # "PPPoE", marked and then taken
    vm.wait_for_text("Please enter your PPPoE account and password", BAND)
    for box, text in ((ACCOUNT_BOX, "pppuser"), (PASSWORD_BOX, password)):
        vm.click(*box)
        vm.type(text)
        vm.press("enter")


def assert_no_password_in(log, *passwords):
    for password in passwords:
        hex_password = password.encode().hex()
        for text in (password, hex_password, " ".join(hex_password[i:i + 2] for i in range(0, len(hex_password), 2))):
            assert text.lower() not in log.lower()


def test_pppoe_without_a_concentrator_fails_cleanly_and_logs_no_password(vm, net):
    open_internet_update(vm, net)
    enter_pppoe_account(vm, PASSWORD)
    vm.screenshot("pppoe")
    vm.click(*OK_BUTTON)
    vm.wait_for_text("Connection Failed.", BAND)
    assert "Discovery fail" in vm.log
    assert_no_password_in(vm.log, PASSWORD)


SESSION_FRAME_LIMIT = 14 + 6 + 2 + 1492  # Ethernet, PPPoE and PPP headers, and the largest IPv4 packet


@pytest.fixture
def pppoe_net(vm):
    net_ = network.Network(vm.folder, dhcp=False)  # no address but the session's
    yield net_
    net_.close()


@pytest.mark.parametrize("authentication", ["chap", "pap"])
def test_pppoe_carries_the_whole_download_in_session_frames(vm, pppoe_net, authentication):
    concentrator = Concentrator(pppoe_net, authentication, PASSWORD)
    try:
        firmware = random.Random(1492).randbytes(1 << 20)  # many full frames
        image = capsule.image(capsule.flash_contents(signed_driver(), firmware), version=("19", "03"))
        archive = zipped(vm.folder, ENTRY, image)
        pppoe_net.publish(INDEX, release(1903).encode())
        pppoe_net.publish(f"{RELEASES}/{ARCHIVE}", archive)
        usb = [vm.drive("usb", {})]
        open_internet_update(vm, pppoe_net, usb=usb)
        enter_pppoe_account(vm, PASSWORD)
        concentrator.wait_until_ready()
        vm.click(*OK_BUTTON)
        vm.wait_for_text(LATEST, BAND)
        vm.screenshot("offer")
        vm.press("enter")
        vm.wait_for_text("Do you really want to update BIOS?")
        assert_steps_in_log(vm.log, "PPPOE Receive PADS", f"PPP_{authentication.upper()}_PROTOCOL",
                            f"!!PPP {authentication.upper()} Configure Request!!", "!!PPP IPCP Configure Request!!",
                            "!!PPP Connect IpConfig!!", "RemoteIP = ", "Check CRC32 ok!!")
        vm.stop()
        assert usb[0].read(ENTRY) == image
        assert any(f"GET {RELEASES}/{ARCHIVE} HTTP/1.1\" 200" in line for line in pppoe_net.requests)
        frames = concentrator.frames
        assert not [frame for frame in frames if frame[1] in (0x0800, 0x0806)], "plain IPv4 on the machine's wire"
        carried = [length for direction, kind, length in frames if direction == "in" and kind == 0x8864]
        assert sum(carried) > len(archive)
        assert max(carried) == SESSION_FRAME_LIMIT  # full frames, and none larger
        assert_no_password_in(vm.log, PASSWORD)
        assert "LCP Send Echo Reply" in vm.log  # the concentrator checked the link all along
    finally:
        concentrator.close()


def test_a_padt_in_the_middle_of_the_download_ends_it_on_the_status_page(vm, pppoe_net):
    concentrator = Concentrator(pppoe_net, "chap", PASSWORD)
    try:
        firmware = random.Random(8).randbytes(3 << 20)  # so that the session ends while the archive comes
        image = capsule.image(capsule.flash_contents(signed_driver(), firmware), version=("19", "03"))
        pppoe_net.publish(INDEX, release(1903).encode())
        pppoe_net.publish(f"{RELEASES}/{ARCHIVE}", zipped(vm.folder, ENTRY, image))
        open_internet_update(vm, pppoe_net)
        enter_pppoe_account(vm, PASSWORD)
        concentrator.wait_until_ready()
        vm.click(*OK_BUTTON)
        vm.wait_for_text(LATEST, BAND)
        vm.press("enter")
        vm.wait_for_text("Progress:")
        concentrator.end_session()
        vm.wait_for_text("File not found!", BAND)
        vm.wait_for_text("Server connection failed.", BAND)
        vm.screenshot("ended")
        assert_steps_in_log(vm.log, "!!PPP Connect IpConfig!!", "PPPOEReceivePADT", "PPPOE_Stop start")
        assert "update driver: started" not in vm.log
    finally:
        concentrator.close()


def test_pppoe_with_a_wrong_password_fails_cleanly_and_logs_neither_password(vm, pppoe_net):
    concentrator = Concentrator(pppoe_net, "pap", PASSWORD)
    try:
        wrong = "Sesame-0815"
        open_internet_update(vm, pppoe_net)
        enter_pppoe_account(vm, wrong)
        concentrator.wait_until_ready()
        vm.click(*OK_BUTTON)
        vm.wait_for_text("Connection Failed.", BAND)
        vm.screenshot("refused")
        assert "PAP_FAIL" in vm.log
        assert "vornpppoe->Session" in vm.log
        assert_no_password_in(vm.log, PASSWORD, wrong)
    finally:
        concentrator.close()
