"""Packs an update image: the image header, the manifest that the update driver checks, and the flash contents,
whose volumes carry the update driver inside an LZMA-packed nested volume. Given a key, it signs the driver first."""

import argparse
import hashlib
import lzma
import struct
import tempfile
from pathlib import Path

from . import signing
from . import volume as fv
from .hii import guid

IMAGE_GUID = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
UPDATE_DRIVER_GUID = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
BOARD_MODEL = "KRG-M100"
SECTION_COMPRESSION = 0x01
_LZMA = 0x02  # any type but none and standard
_FIRMWARE_FILE_GUID = "2E3B5D71-9C4A-4F0E-8B16-5A7D9E0C3F24"
_UPDATE_VOLUME_GUID = "C5A1E0F3-7B2D-4E69-A8C4-1D3F5B7E9A02"
_HEADER = struct.Struct("<16sIIIH")
_MANIFEST = struct.Struct("<8s32s8s8s16s32s")
_FLASH_OFFSET = 4096


def lzma_section(body: bytes) -> bytes:
    """The stand-alone layout, with the unpacked size written in."""
    packed = bytearray(lzma.compress(body, format=lzma.FORMAT_ALONE))
    packed[5:13] = struct.pack("<Q", len(body))
    return fv.section(SECTION_COMPRESSION, struct.pack("<IB", len(body), _LZMA) + bytes(packed))


def flash_contents(driver: bytes, firmware: bytes = b"Foyer firmware contents\n" * 64) -> bytes:
    """A volume of firmware, then one whose volume-image file packs the volume that holds the driver."""
    main = fv.volume([fv.file(_FIRMWARE_FILE_GUID, fv.FILE_FREEFORM, [fv.section(fv.SECTION_RAW, firmware)])])
    nested = fv.volume([fv.file(UPDATE_DRIVER_GUID, fv.FILE_DRIVER, [fv.section(fv.SECTION_PE32, driver)])])
    packed = lzma_section(fv.section(fv.SECTION_VOLUME, nested))
    return main + fv.volume([fv.file(_UPDATE_VOLUME_GUID, fv.FILE_VOLUME, [packed])])


def image(contents: bytes, model: str = BOARD_MODEL, version: tuple[str, str] = ("18", "05"),
          date: str = "12/01/2026") -> bytes:
    manifest = _MANIFEST.pack(b"FOYERUPD", model.encode(), version[0].encode(), version[1].encode(), date.encode(),
                              hashlib.sha256(contents).digest())
    size = _FLASH_OFFSET + len(contents)
    header = _HEADER.pack(guid(IMAGE_GUID), _FLASH_OFFSET, 0, size, _FLASH_OFFSET) + manifest
    return header.ljust(_FLASH_OFFSET, b"\0") + contents


def signed(driver: Path, key: Path, certificate: Path) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "signed.efi"
        signing.sign(driver, key, certificate, output)
        return output.read_bytes()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("--driver", type=Path, required=True, help="the update driver")
    parser.add_argument("--key", type=Path, help="signs the driver, which is otherwise taken as it is")
    parser.add_argument("--certificate", type=Path)
    parser.add_argument("--model", default=BOARD_MODEL)
    parser.add_argument("--version", nargs=2, default=["18", "05"])
    parser.add_argument("--date", default="12/01/2026")
    arguments = parser.parse_args()
    driver = arguments.driver.read_bytes()
    if arguments.key:
        driver = signed(arguments.driver, arguments.key, arguments.certificate)
    contents = flash_contents(driver)
    arguments.output.write_bytes(image(contents, arguments.model, tuple(arguments.version), arguments.date))


if __name__ == "__main__":
    main()
