"""Builds firmware volumes, as the PI standard lays them out. Run by itself, it builds the driver's."""

import argparse
import struct
from pathlib import Path

from .hii import guid, ucs2

DRIVER_FILE_GUID = "7F0E4B1D-6A52-4C83-B9D7-3E15A8C2F604"

FILE_FREEFORM = 0x02
FILE_DRIVER = 0x07
FILE_VOLUME = 0x0B

SECTION_GUID_DEFINED = 0x02
SECTION_PE32 = 0x10
SECTION_DEPENDENCY = 0x13
SECTION_NAME = 0x15
SECTION_VOLUME = 0x17
SECTION_FREEFORM = 0x18
SECTION_RAW = 0x19

# The driver is dispatched once these are there.
DEPENDENCIES = {
    "variable writes": "6441F818-6362-4E44-B570-7DBA31DD2453",
    "HII database": "EF9FC172-A1B2-4693-B327-6D32FC416042",
    "HII strings": "0FD96974-23AA-4CDC-B9CB-98D17750322A",
    "HII fonts": "E9CA4775-8657-47FC-97E7-7ED65A084324",
    "HII configuration routing": "587E72D7-CC50-4F79-8209-CA291FC1A10F",
}

_FILE_SYSTEM2_GUID = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"
_VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBII8x")
_VOLUME_ATTRIBUTES = 0x0004_0C06  # readable, memory-mapped, erases to ones, 16-byte aligned
_VOLUME_REVISION = 2
_BLOCK_SIZE = 4096
_ERASED = b"\xff"
_FILE_HEADER = struct.Struct("<16sBBBB3sB")
_NO_DATA_CHECKSUM = 0xAA
_FILE_STATE_VALID = 0xF8
_PUSH, _AND, _END = b"\x02", b"\x03", b"\x08"


def _padded(data: bytes, alignment: int, filler: bytes) -> bytes:
    return data + filler * (-len(data) % alignment)


def _joined(items: list[bytes], alignment: int, filler: bytes) -> bytes:
    """Aligns the start of each item. The last is not padded: the firmware would take that for one more."""
    return b"".join([_padded(item, alignment, filler) for item in items[:-1]] + items[-1:])


def section(kind: int, body: bytes) -> bytes:
    return (4 + len(body)).to_bytes(3, "little") + bytes([kind]) + body


def section_stream(sections: list[bytes]) -> bytes:
    return _joined(sections, 4, b"\0")


def file(name: str, kind: int, sections: list[bytes]) -> bytes:
    body = section_stream(sections)
    size = (_FILE_HEADER.size + len(body)).to_bytes(3, "little")
    checksum = -sum(_FILE_HEADER.pack(guid(name), 0, 0, kind, 0, size, 0)) % 0x100
    return _FILE_HEADER.pack(guid(name), checksum, _NO_DATA_CHECKSUM, kind, 0, size, _FILE_STATE_VALID) + body


def volume(files: list[bytes]) -> bytes:
    contents = _padded(bytes(_VOLUME_HEADER.size) + _joined(files, 8, _ERASED), _BLOCK_SIZE, _ERASED)

    def header(checksum: int) -> bytes:
        return _VOLUME_HEADER.pack(guid(_FILE_SYSTEM2_GUID), len(contents), b"_FVH", _VOLUME_ATTRIBUTES,
                                   _VOLUME_HEADER.size, checksum, 0, _VOLUME_REVISION,
                                   len(contents) // _BLOCK_SIZE, _BLOCK_SIZE)

    return header(-sum(memoryview(header(0)).cast("H")) % 0x10000) + contents[_VOLUME_HEADER.size:]


def _all_of(protocols: list[str]) -> bytes:
    return b"".join(_PUSH + guid(protocol) for protocol in protocols) + _AND * (len(protocols) - 1) + _END


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, fromfile_prefix_chars="@")
    parser.add_argument("output", type=Path)
    parser.add_argument("--image", type=Path, help="the driver; the native tests' volume has none")
    parser.add_argument("--section", type=Path, action="append", default=[], help="a free-form section of its file")
    parser.add_argument("--file", action="append", default=[], metavar="GUID=PATH", help="a file with one raw section")
    arguments = parser.parse_args()

    sections = [section(SECTION_DEPENDENCY, _all_of(list(DEPENDENCIES.values())))]
    if arguments.image:
        sections.append(section(SECTION_PE32, arguments.image.read_bytes()))
    sections += [section(SECTION_FREEFORM, path.read_bytes()) for path in arguments.section]
    sections.append(section(SECTION_NAME, ucs2("Foyer")))

    files = [file(DRIVER_FILE_GUID, FILE_DRIVER, sections)]
    for name, _, path in (entry.partition("=") for entry in arguments.file):
        files.append(file(name, FILE_FREEFORM, [section(SECTION_RAW, Path(path).read_bytes())]))
    arguments.output.write_bytes(volume(files))


if __name__ == "__main__":
    main()
