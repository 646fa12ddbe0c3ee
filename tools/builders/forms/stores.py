"""The variables' default values, and the NVAR stores that hand them to the engine."""

import struct

from .. import hii
from . import ifr
from .compiler import FieldDefaults
from .variables import Variable

_RECORD_HEADER = struct.Struct("<4sH3sB")
_NO_NEWER_VERSION = b"\xff\xff\xff"
_IN_USE, _OWN_GUID, _ASCII_NAME = 0x80, 0x04, 0x02


def default_value(variable: Variable, defaults: list[FieldDefaults], manufacturing: bool = False) -> bytes:
    value = bytearray(variable.size_)

    def put(offset: int, data: bytes) -> None:
        value[offset : offset + len(data)] = data

    for member, number in variable.initial_.items():
        field = getattr(variable, member)
        put(field.offset_, number if isinstance(number, bytes) else ifr.number(number, field.size_))
    for entry in defaults:
        if entry.field.variable_ is variable:
            put(entry.field.offset_, entry.manufacturing if manufacturing else entry.standard)
    return bytes(value)


def nvar_record(variable: Variable, value: bytes) -> bytes:
    body = hii.guid(variable.guid_) + variable.name_.encode("ascii") + b"\0" + value
    size = _RECORD_HEADER.size + len(body)
    return _RECORD_HEADER.pack(b"NVAR", size, _NO_NEWER_VERSION, _IN_USE | _OWN_GUID | _ASCII_NAME) + body


def default_store(variables: list[Variable], defaults: list[FieldDefaults], manufacturing: bool = False) -> bytes:
    return b"".join(nvar_record(variable, default_value(variable, defaults, manufacturing)) for variable in variables)
