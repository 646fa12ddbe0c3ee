"""Drive images: one FAT partition behind a partition table, as a USB drive comes. Run by itself, it makes one."""

import argparse
import os
import struct
import subprocess
import zlib
from pathlib import Path, PurePosixPath

_SECTOR = 512
_FIRST_SECTOR = 2048
_FAT16_LBA = 0x0E
_TOOLS = {**os.environ, "PATH": os.environ["PATH"] + ":/usr/sbin", "MTOOLS_SKIP_CHECK": "1", "LC_ALL": "C.UTF-8"}


def _run(*command, data: bytes = b"") -> bytes:
    return subprocess.run(command, input=data, env=_TOOLS, check=True, capture_output=True).stdout


class Drive:
    """File names are written with forward slashes, from the drive's root."""

    def __init__(self, path: Path):
        self.path = path
        self._partition = f"{path}@@{_FIRST_SECTOR * _SECTOR}"

    @classmethod
    def create(cls, path: Path, files: dict[str, bytes] | None = None, mebibytes: int = 32, label: str = "FOYER"):
        sectors = mebibytes * 2**20 // _SECTOR
        signature = zlib.crc32(bytes(path))
        entry = struct.pack("<B3xB3xII", 0x80, _FAT16_LBA, _FIRST_SECTOR, sectors - _FIRST_SECTOR)
        with open(path, "wb") as image:
            image.write(struct.pack("<440xI2x64sH", signature, entry, 0xAA55))
            image.truncate(sectors * _SECTOR)
        _run("mkfs.fat", "--offset", str(_FIRST_SECTOR), "-n", label, path)
        drive = cls(path)
        for name, content in (files or {}).items():
            drive.write(name, content)
        return drive

    def write(self, name: str, content: bytes) -> None:
        existing = self._list()
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            if f"{folder}/" not in existing:
                _run("mmd", "-i", self._partition, f"::/{folder}")
        _run("mcopy", "-o", "-i", self._partition, "-", f"::/{name}", data=content)

    def read(self, name: str) -> bytes:
        return _run("mcopy", "-i", self._partition, f"::/{name}", "-")

    def files(self) -> list[str]:
        return [name for name in self._list() if not name.endswith("/")]

    def _list(self) -> list[str]:
        listing = subprocess.run(["mdir", "-i", self._partition, "-/", "-b", "-a", "::"], env=_TOOLS,
                                 capture_output=True, text=True)  # fails on an empty drive
        return sorted(line.removeprefix("::/") for line in listing.stdout.splitlines())


def main() -> None:
    parser = argparse.ArgumentParser(description="Copies files to a drive image, which is made when it is absent.")
    parser.add_argument("image", type=Path)
    parser.add_argument("files", type=Path, nargs="*")
    arguments = parser.parse_args()
    drive = Drive(arguments.image) if arguments.image.exists() else Drive.create(arguments.image, mebibytes=128)
    for file in arguments.files:
        drive.write(file.name, file.read_bytes())


if __name__ == "__main__":
    main()
