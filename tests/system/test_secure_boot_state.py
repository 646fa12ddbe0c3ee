"""What setup's secure-boot pages are told of the key databases, worked out again when defaults are loaded."""

import struct
import uuid

from rig import ROOT
from rig.boot_options import LOADER_PATH, file_path, load_option, logging_loader, order

SECURITY_DATABASE = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"
GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
CERT_SHA256 = "C1C41626-504C-4092-ACA9-41F936934328"
CERT_X509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"
STORED_RUNTIME, AUTHENTICATED = 0x7, 0x27
DEFAULT, ABSENT, RECOGNISED = 2, 0, 4


def signature_list(count: int) -> bytes:
    """SHA-256 hashes, each after its owner's GUID."""
    size = 28 + count * 48
    header = uuid.UUID(CERT_SHA256).bytes_le + struct.pack("<III", size, 0, 48)
    return header + b"".join(uuid.uuid4().bytes_le + bytes(range(i, i + 32)) for i in range(count))


def certificate_list(certificate: bytes) -> bytes:
    """One X.509 certificate after its owner's GUID."""
    size = 28 + 16 + len(certificate)
    return uuid.UUID(CERT_X509).bytes_le + struct.pack("<III", size, 0, 16 + len(certificate)) + uuid.uuid4().bytes_le \
        + certificate


def test_secure_var_present_follows_the_keys_when_defaults_are_loaded(vm):
    disk = vm.drive("disk", logging_loader())
    vm.start("without=handshake", disks=[disk]).wait_for_log("board: halted")
    vm.stop()
    db = signature_list(2)
    vm.store.set("db", db, guid=SECURITY_DATABASE, attributes=AUTHENTICATED)
    vm.store.set("dbDefault", db, guid=GLOBAL, attributes=STORED_RUNTIME)
    # The board's key-exchange certificate, which the build recognises.
    kek = certificate_list((ROOT / "board/boot/keys/kek.der").read_bytes())
    vm.store.set("KEK", kek, guid=GLOBAL, attributes=AUTHENTICATED)

    vm.start("boot-flow=4 trace-variables", disks=[disk])
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("Main")
    vm.press("f5")
    vm.wait_for_text("Load Optimized Defaults?")
    vm.press("enter")
    present = vm.wait_until(lambda: vm.traced_variable("SecureVarPresent"), "the secure-boot state")
    assert list(present) == [ABSENT, ABSENT, ABSENT, DEFAULT, RECOGNISED, ABSENT]
    # The board's own factory keys; a stored "dbDefault" is kept in place of its own.
    for name in ("PKDefault", "KEKDefault"):
        assert (vm.traced_variable(name) or b"")[:16] == uuid.UUID(CERT_X509).bytes_le


def test_an_image_that_fails_the_signature_check_shows_the_violation_box(vm):
    unsigned = "EFI/VENDOR/UNSIGNED.EFI"
    loader = logging_loader()
    disk = vm.drive("disk", {**loader, unsigned: loader[LOADER_PATH]})
    vm.start("without=handshake", disks=[disk]).wait_for_log("board: halted")
    vm.stop()
    vm.store.set("Boot0001", load_option("System", file_path(disk, unsigned)))
    vm.store.set("BootOrder", order(1))
    vm.store.set("BootTimeout", struct.pack("<H", 0))

    vm.start("without=drive-scan unsigned-image=unsigned.efi", disks=[disk])
    vm.wait_for_text("Secure Boot Violation")
    vm.screenshot("violation")
    assert "loader: option" not in vm.log
    vm.press("enter")
    vm.wait_for_log("status 0x80000002 0x03051002")
    assert "image refused by the signature check" in vm.log and "loader: option" not in vm.log
