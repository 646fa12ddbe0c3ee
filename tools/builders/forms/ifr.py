"""The encoding of forms that the UEFI standard calls IFR."""

import struct
from contextlib import contextmanager
from enum import IntEnum, IntFlag

from .. import hii


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    ORDERED_LIST = 0x23
    VARSTORE_EFI = 0x26
    END = 0x29
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    QUESTION_REF1 = 0x40
    TRUE = 0x46
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


class QuestionFlag(IntFlag):
    READ_ONLY = 0x01
    CALLBACK = 0x04
    RESET_REQUIRED = 0x10


class ValueType(IntEnum):
    """Types 0 to 3 are the numbers; see number_type()."""

    TIME = 5
    DATE = 6
    STRING = 7
    BUFFER = 11


NO_OFFSET = 0xFFFF
STANDARD_DEFAULTS = 0
MANUFACTURING_DEFAULTS = 0x20

_SCOPE_BIT = 0x80
_OP_HEADER_SIZE = 2


def number_type(size: int) -> int:
    """The value type, and the size flag, of a number of 1, 2, 4 or 8 bytes."""
    return (1, 2, 4, 8).index(size)


def number(value: int, size: int) -> bytes:
    return value.to_bytes(size, "little", signed=value < 0)


class OpWriter:
    """Collects the ops of one forms package. A layout is a format of the struct module, without its byte order."""

    def __init__(self):
        self._ops = bytearray()
        self.count = 0  # of the ops written

    @property
    def offset(self) -> int:
        """Where the next op goes, counted from the start of the package."""
        return hii.PACKAGE_HEADER_SIZE + len(self._ops)

    def op(self, code: Op, layout: str = "", *values, tail: bytes = b"", opens_scope: bool = False) -> None:
        body = struct.pack("<" + layout, *values) + tail
        assert _OP_HEADER_SIZE + len(body) < _SCOPE_BIT, f"{code.name} is too long"
        self._ops += bytes([code, _OP_HEADER_SIZE + len(body) | (_SCOPE_BIT if opens_scope else 0)]) + body
        self.count += 1

    @contextmanager
    def scope(self, code: Op, layout: str = "", *values, tail: bytes = b""):
        self.op(code, layout, *values, tail=tail, opens_scope=True)
        yield
        self.op(Op.END)

    def package(self) -> bytes:
        return hii.package(hii.PACKAGE_FORMS, bytes(self._ops))
