"""Sample update images and drivers for the native tests of the update road, made with the tools that make real ones.

Each volume sample holds the update driver's file somewhere; the tests know what they should find there."""

import argparse
import struct
import tempfile
from pathlib import Path

from . import capsule, signing
from . import volume as fv

DRIVER = b"The update driver's code."
FILE_RAW = 0x01
FILE_PAD = 0xF0
SECTION_GUID_DEFINED = 0x02
GUIDED_SAMPLE = "6D3C8E1A-4B27-4F90-A5E2-9C18D7B0F3A6"  # the tests install an extraction protocol for it
OTHER_FILE = "0F4E6A2B-91C3-4D58-B7A0-2E6C5F8D1B93"
CODE = 0x200  # the first byte of the sample driver's code


def _driver_file(sections: list[bytes], kind: int = fv.FILE_DRIVER) -> bytes:
    return fv.file(capsule.UPDATE_DRIVER_GUID, kind, sections)


def _pe32(body: bytes = DRIVER) -> bytes:
    return fv.section(fv.SECTION_PE32, body)


def _other_volume() -> bytes:
    return fv.volume([fv.file(OTHER_FILE, fv.FILE_FREEFORM, [fv.section(fv.SECTION_RAW, b"firmware")])])


def _free_space_then(files: list[bytes]) -> bytes:
    """A volume whose file list ends at free space, with the files after it."""
    other = fv.file(OTHER_FILE, fv.FILE_FREEFORM, [fv.section(fv.SECTION_RAW, b"x")])
    free = b"\xff" * 24
    return fv.volume([other, free] + files)


def _nested(depth: int) -> bytes:
    inner = fv.volume([_driver_file([_pe32()])])
    for _ in range(depth):
        inner = fv.volume([fv.file(OTHER_FILE, fv.FILE_VOLUME, [fv.section(fv.SECTION_VOLUME, inner)])])
    return inner


def _lzma_claiming(size: int) -> bytes:
    section = bytearray(capsule.lzma_section(_pe32()))
    struct.pack_into("<Q", section, 4 + 5 + 5, size)
    return bytes(section)


def volume_samples() -> dict[str, bytes]:
    driver_volume = fv.volume([_driver_file([_pe32()])])
    guided = fv.section(SECTION_GUID_DEFINED, capsule_guid(GUIDED_SAMPLE) + struct.pack("<HH", 24, 1) + b"ignored")
    return {
        "at_8k": bytes(8192) + driver_volume,
        "at_2k": bytes(2048) + driver_volume,
        "second_volume": _free_space_then([]) + driver_volume,
        "nested_lzma": capsule.flash_contents(DRIVER),
        "raw_file": fv.volume([_driver_file([_pe32()], FILE_RAW)]),
        "pad_file": fv.volume([_driver_file([_pe32()], FILE_PAD)]),
        "guided_then_pe32": fv.volume([_driver_file([guided, _pe32()])]),
        "short_lzma": fv.volume([_driver_file([fv.section(0x01, struct.pack("<IB", 0, 2) + bytes(13))])]),
        "zero_file_size": fv.volume([fv.file(OTHER_FILE, fv.FILE_FREEFORM, [])[:20] + b"\0\0\0\xf8"]),
        "zero_section_size": fv.volume([_driver_file([b"\0\0\0\x10" + bytes(12)])]),
        "section_past_end": fv.volume([_driver_file([b"\xf0\xff\xff\x10" + bytes(12)])]),
        "volume_past_end": driver_volume[:32] + struct.pack("<Q", 1 << 40) + driver_volume[40:],
        "deep_nesting": _nested(12),
        "shallow_nesting": _nested(3),
        "huge_unpacked": fv.volume([_driver_file([_lzma_claiming(1 << 40)])]),
        "other_volume_only": _other_volume(),
    }


def capsule_guid(text: str) -> bytes:
    from .hii import guid
    return guid(text)


def minimal_pe() -> bytes:
    """A PE32+ image with one section of code, as small as the signing tool accepts."""
    headers_size, section_size = 0x200, 0x200
    coff = struct.pack("<HHIIIHH", 0x8664, 1, 0, 0, 0, 240, 0x2022)
    optional = struct.pack("<HBBIIIIIQIIHHHHHHIIIIHHQQQQII", 0x20B, 14, 0, section_size, 0, 0, 0x1000, 0x1000, 0,
                           0x1000, 0x200, 0, 0, 0, 0, 0, 0, 0, 0x2000, headers_size, 0, 10, 0, 0x10000, 0x1000,
                           0x10000, 0x1000, 0, 16)
    optional += bytes(16 * 8)
    section = struct.pack("<8sIIIIIIHHI", b".text", section_size, 0x1000, section_size, headers_size, 0, 0, 0, 0,
                          0x60000020)
    header = b"MZ" + bytes(0x3A) + struct.pack("<I", 0x40) + b"PE\0\0" + coff + optional + section
    return header.ljust(headers_size, b"\0") + bytes([0xC3]) * section_size


def _embedded_signature(image: bytes) -> tuple[int, int]:
    """Where the signed data of a PE32+ image's first certificate stands in the file: start and end."""
    optional = struct.unpack_from("<I", image, 0x3C)[0] + 24
    table, _ = struct.unpack_from("<II", image, optional + 112 + 4 * 8)
    length = struct.unpack_from("<I", image, table)[0]
    return table + 8, table + length


def _der_children(data: bytes, start: int, end: int) -> list[tuple[int, int]]:
    """The contents of each element between start and end, as (start, end) in `data`."""
    children = []
    while start < end:
        length, header = data[start + 1], 2
        if length & 0x80:
            count = length & 0x7F
            length, header = int.from_bytes(data[start + 2:start + 2 + count], "big"), 2 + count
        children.append((start + header, start + header + length))
        start += header + length
    return children


def _signed_data(image: bytes) -> dict[str, tuple[int, int]]:
    """The parts of an embedded signature that a forger would change, by where they stand in the image."""
    content_info = _der_children(image, *_embedded_signature(image))[0]
    signed = _der_children(image, *_der_children(image, *_der_children(image, *content_info)[1])[0])
    indirect = _der_children(image, *_der_children(image, *_der_children(image, *signed[2])[1])[0])
    digest = _der_children(image, *indirect[1])[1]
    signer = _der_children(image, *_der_children(image, *signed[-1])[0])
    return {"image digest": digest, "signature": signer[-1]}


def image_digest(signed: bytes) -> bytes:
    start, end = _signed_data(signed)["image digest"]
    return signed[start:end]


def with_forged_signature(signed: bytes) -> bytes:
    """The signer's certificate and signed attributes stay; the signature is one the key never made."""
    start, end = _signed_data(signed)["signature"]
    forged = bytearray(signed)
    forged[(start + end) // 2] ^= 0x01
    return bytes(forged)


def with_image_digest(signed: bytes, digest: bytes) -> bytes:
    """The signature as made, over signed attributes whose message digest no longer matches what they sign for: the
    contents now claim `digest` as the image's hash."""
    start, end = _signed_data(signed)["image digest"]
    assert end - start == len(digest)
    return signed[:start] + digest + signed[end:]


def driver_samples(folder: Path, key: Path, certificate: Path) -> None:
    unsigned = folder / "unsigned.efi"
    unsigned.write_bytes(minimal_pe())
    signing.sign(unsigned, key, certificate, folder / "signed.efi")
    signed = (folder / "signed.efi").read_bytes()
    altered = bytearray(signed)
    altered[CODE] ^= 0xFF
    (folder / "altered.efi").write_bytes(altered)
    (folder / "forged_signature.efi").write_bytes(with_forged_signature(signed))
    with tempfile.TemporaryDirectory() as scratch:
        other_key, other_certificate = Path(scratch) / "other.key", Path(scratch) / "other.pem"
        signing.make_key(other_key, other_certificate, "/CN=Someone else/")
        signing.sign(unsigned, other_key, other_certificate, folder / "other_key.efi")
        leaf_key, leaf_certificate = Path(scratch) / "leaf.key", Path(scratch) / "leaf.pem"
        signing.issue_key(leaf_key, leaf_certificate, key, certificate, "/CN=Foyer update signer/")
        signing.sign(unsigned, leaf_key, leaf_certificate, folder / "chain.efi")
        other_code = Path(scratch) / "other_code.efi"
        other_code.write_bytes(unsigned.read_bytes()[:CODE] + altered[CODE:CODE + 1] + unsigned.read_bytes()[CODE + 1:])
        signing.sign(other_code, other_key, other_certificate, Path(scratch) / "other_code_signed.efi")
        digest = image_digest((Path(scratch) / "other_code_signed.efi").read_bytes())
    (folder / "mismatched_digest.efi").write_bytes(with_image_digest(bytes(altered), digest))
    for name in ("signed", "unsigned", "forged_signature", "mismatched_digest", "chain"):
        driver = (folder / f"{name}.efi").read_bytes()
        (folder / f"{name}_image.bin").write_bytes(capsule.image(capsule.flash_contents(driver)))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--key", type=Path, required=True)
    parser.add_argument("--certificate", type=Path, required=True)
    arguments = parser.parse_args()
    arguments.folder.mkdir(parents=True, exist_ok=True)
    for name, data in volume_samples().items():
        (arguments.folder / f"{name}.bin").write_bytes(data)
    driver_samples(arguments.folder, arguments.key, arguments.certificate)


if __name__ == "__main__":
    main()
