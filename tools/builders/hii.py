"""HII packages and package lists, as the UEFI standard lays them out."""

import struct
import uuid

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF
PACKAGE_HEADER_SIZE = 4

LANGUAGE_NAME_TOKEN = 1

_BLOCK_END = 0x00
_BLOCK_STRING_UCS2 = 0x14
_BLOCK_SKIP2 = 0x21


def guid(text: str) -> bytes:
    """The stored form of a GUID given in registry form."""
    return uuid.UUID(text).bytes_le


def ucs2(text: str) -> bytes:
    """A terminated UCS-2 string."""
    return text.encode("utf-16-le") + b"\0\0"


def package(kind: int, body: bytes = b"") -> bytes:
    return struct.pack("<I", kind << 24 | PACKAGE_HEADER_SIZE + len(body)) + body


def string_package(language: str, texts: dict[int, str]) -> bytes:
    """One language's texts by token. Token 1 is the language's own name."""
    blocks = bytearray()
    next_token = 1
    for token, text in sorted(texts.items()):
        if token > next_token:
            blocks += struct.pack("<BH", _BLOCK_SKIP2, token - next_token)
        blocks += bytes([_BLOCK_STRING_UCS2]) + ucs2(text)
        next_token = token + 1
    blocks.append(_BLOCK_END)

    header = struct.Struct(f"<II32xH{len(language) + 1}s")
    size = PACKAGE_HEADER_SIZE + header.size
    return package(PACKAGE_STRINGS, header.pack(size, size, LANGUAGE_NAME_TOKEN, language.encode("ascii")) + blocks)


def package_list(list_guid: str, packages: list[bytes]) -> bytes:
    header = struct.Struct("<16sI")
    body = b"".join(packages) + package(PACKAGE_END)
    return header.pack(guid(list_guid), header.size + len(body)) + body
