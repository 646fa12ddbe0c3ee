"""Boot options as an operating system's installer would store them."""

import re
import struct
import zlib

from builders.drive import Drive

from . import PROBES

LOADER_PATH = "EFI/BOOT/BOOTX64.EFI"
_END = struct.pack("<BBH", 0x7F, 0xFF, 4)


def logging_loader() -> dict[str, bytes]:
    """The files of a drive whose loader logs "loader: option <BootCurrent> data '<optional data>'" and returns."""
    return {LOADER_PATH: (PROBES / "loader.efi").read_bytes()}


def loader_runs(vm, count: int) -> list[tuple[int, str]]:
    """The first `count` runs of the logging loader, as (BootCurrent, optional data), once that many have logged."""

    def runs():
        return [(int(number), data) for number, data in re.findall(r"loader: option (\d+) data '(.*)'\n", vm.log)]

    vm.wait_until(lambda: len(runs()) >= count, f"{count} loaders")
    return runs()[:count]


def _node(kind: int, sub_kind: int, data: bytes) -> bytes:
    return struct.pack("<BBH", kind, sub_kind, 4 + len(data)) + data


def _text(text: str) -> bytes:
    return (text + "\0").encode("utf-16-le")


def file_path(drive: Drive, name: str = LOADER_PATH) -> bytes:
    """The short form, which names the drive by its partition table's signature."""
    with open(drive.path, "rb") as image:
        signature, first, sectors = struct.unpack("<440x4s10xII", image.read(462))
    partition = _node(4, 1, struct.pack("<IQQ16sBB", 1, first, sectors, signature, 1, 1))
    return partition + _node(4, 4, _text("\\" + name.replace("/", "\\"))) + _END


def load_option(description: str, path: bytes, active: bool = True, data: bytes = b"", hidden: bool = False) -> bytes:
    """A hidden option boots in its turn, but no menu shows it."""
    return struct.pack("<IH", active | hidden << 3, len(path)) + _text(description) + path + data


def key_option(number: int, option: bytes, scan_code: int) -> bytes:
    one_key = 1 << 30
    return struct.pack("<IIHHH", one_key, zlib.crc32(option), number, scan_code, 0)


def order(*numbers: int) -> bytes:
    return struct.pack(f"<{len(numbers)}H", *numbers)
