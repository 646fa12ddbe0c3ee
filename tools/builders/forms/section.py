"""Lays out the setup-data section. include/foyer/setup_data.h describes the records."""

import struct
from dataclasses import dataclass, field
from enum import IntEnum

from .. import hii
from ..files import SourceError
from .headers import Header
from .ifr import QuestionFlag
from .variables import Special, Storage, Variable

# The engine gives the variables up to here a meaning by their position; other drivers' must come behind them.
FIXED_VARIABLE_COUNT = 55

ROOT_PAGE = 0
NO_PAGE = 0xFFFF

_OWN_FORM_SET_GUID = "A90C57E3-4B1D-4E68-8F27-D35B6C0194AE"
_UNUSED_VARIABLE_GUID = "1D6F83B5-C942-47A0-B6E8-5A20F7C93D14"

_HEADER = struct.Struct("<20x16s4x7I")
_LAYOUT = struct.Struct("<8xHH")
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_CONTROL = struct.Struct("<8xIHHBxHHHH2xIH2xH2xQqHHH2x")
_VARIABLE = struct.Struct("<16s80sIII4x8xH6x")
_SPECIAL = struct.Struct("<16s80sB3xI")
_PAGE_ID = struct.Struct("<16sHH")
_FORM_SET_LENGTH = struct.Struct("<I4x")
_CONTROL_ALIGNMENT = 8
_MAX_NAME_LENGTH = 39

_OWN_PAGE_ID, _MAIN_PAGE_ID = 0, 1

_DISPLAYABLE, _ACCESS_SHIFT, _REFRESH_SHIFT = 0x01, 1, 8
_CONTROL_FLAGS = {QuestionFlag.RESET_REQUIRED: 0x08, QuestionFlag.READ_ONLY: 0x10, QuestionFlag.CALLBACK: 0x20}

_NEVER_WRITTEN, _CACHE_ONLY, _EFI_VAR_STORE = 0x02, 0x04, 0x1000
_DEFAULT_ATTRIBUTES = 7  # non-volatile, boot-service and runtime access
_STORAGE_FLAGS = {Storage.STATUS: _NEVER_WRITTEN, Storage.SCRATCH: _NEVER_WRITTEN | _CACHE_ONLY}

_TYPED_ITEM, _BOOTS_FILE_PATH = 0x01, 0x04


class ControlType(IntEnum):
    SPACER = 0
    SUBMENU = 1
    TEXT = 3
    DATE = 4
    TIME = 5
    ONE_OF = 6
    SUBTITLE = 8
    INCONSISTENT_IF = 9
    CHECKBOX = 10
    NUMERIC = 11
    PASSWORD = 13
    ORDERED_LIST = 15
    STRING = 19
    NO_SUBMIT_IF = 22
    ACTION = 27
    RESET_BUTTON = 28


@dataclass
class Control:
    """`op` and `condition` are offsets in the forms package, or 0."""

    type: ControlType
    op: int = 0
    prompt: int = 0
    help: int = 0
    question_id: int = 0
    condition: int = 0
    variable: int = 0
    destination: int = NO_PAGE
    question_flags: int = 0
    access: int = 0
    refresh_interval: int = 0
    skipped_ops: int = 0  # inside the scopes of the controls before it in its form
    standard_default: bytes = b""
    manufacturing_default: bytes = b""
    default_entries: list[tuple[int, bytes]] = field(default_factory=list)

    def flags(self) -> int:
        by_question = sum(flag for source, flag in _CONTROL_FLAGS.items() if self.question_flags & source)
        return _DISPLAYABLE | by_question | self.access << _ACCESS_SHIFT | self.refresh_interval << _REFRESH_SHIFT


@dataclass
class Page:
    number: int
    parent: int
    form_id: int
    title: int
    controls: list[Control] = field(default_factory=list)


def _name(text: str) -> bytes:
    if len(text) > _MAX_NAME_LENGTH:
        raise SourceError(f'"{text}" is longer than {_MAX_NAME_LENGTH} characters')
    return hii.ucs2(text)


def _offset_list(records: list[bytes], start: int = 0) -> bytes:
    """A count, an offset for each record and the records. `start` is the list's own offset."""
    offsets = []
    position = start + 4 * (1 + len(records))
    for record in records:
        offsets.append(position)
        position += len(record)
    return struct.pack(f"<{1 + len(records)}I", len(records), *offsets) + b"".join(records)


def _control_record(control: Control, page: int) -> bytes:
    width = len(control.standard_default)
    condition = control.condition and control.condition - control.op
    identity = (control.variable, control.question_id, 0, len(control.default_entries), 0, control.type)
    place = (page, control.destination, control.flags(), control.help, control.skipped_ops)
    record = _CONTROL.pack(*identity, *place, control.op, condition, width, width, control.prompt)
    record += control.manufacturing_default + control.standard_default
    record += b"".join(struct.pack("<H", store) + value for store, value in control.default_entries)
    return record + bytes(-len(record) % _CONTROL_ALIGNMENT)


def _pages_and_controls(pages: list[Page]) -> tuple[list[bytes], bytes]:
    # The root page starts empty, and the block's first record serves it as a spacer.
    block = bytearray(_control_record(Control(ControlType.SPACER), ROOT_PAGE))
    records = [_PAGE.pack(_OWN_PAGE_ID, 0, 0, ROOT_PAGE, ROOT_PAGE, 0, 0)]
    for page in pages:
        record = _PAGE.pack(_MAIN_PAGE_ID, page.form_id, page.title, page.number, page.parent, 0, len(page.controls))
        for control in page.controls:
            record += struct.pack("<I", len(block))
            block += _control_record(control, page.number)
        records.append(record)
    return records, bytes(block)


def _variable_records(variables: list[Variable], form_set_guid: str) -> list[bytes]:
    by_number = {variable.number_: variable for variable in variables}
    if len(by_number) != len(variables):
        raise SourceError("two variables have the same number")
    records = []
    for number in range(max(FIXED_VARIABLE_COUNT, max(by_number) + 1)):
        unused = Variable(number, f"Unused{number}", _UNUSED_VARIABLE_GUID, Storage.SCRATCH)
        variable = by_number.get(number, unused)
        size = 0 if variable is unused else variable.size_
        flags = _EFI_VAR_STORE | _STORAGE_FLAGS.get(variable.storage_, 0)
        identity = (hii.guid(variable.guid_), _name(variable.name_))
        records.append(_VARIABLE.pack(*identity, variable.storage_.attributes, variable.store_id_, flags, size))
    # The engine gives every form set a variable "Setup" under its own GUID, which no question names; the section holds
    # it as the parser would make it, so that a parse of the forms keeps every number.
    if not any(v.guid_.upper() == form_set_guid.upper() and v.name_ in ("Setup", "setup") for v in variables):
        records.append(_VARIABLE.pack(hii.guid(form_set_guid), _name("Setup"), _DEFAULT_ATTRIBUTES, 0, 0, 0))
    return records


def _special_record(guid: str, special: Special) -> bytes:
    flags = _BOOTS_FILE_PATH if special.paths else _TYPED_ITEM
    return _SPECIAL.pack(hii.guid(guid), _name("|".join(special.paths)), flags, special.kind or 0)


def build_section(
    form_set_guid: str, form_set_class: int, package_length: int, pages: list[Page], variables: list[Variable]
) -> bytes:
    """The section's content, its subtype GUID first."""
    page_records, controls = _pages_and_controls(pages)
    specials = {variable.guid_: variable.special_ for variable in variables if variable.special_}
    page_ids = [(_OWN_FORM_SET_GUID, 0), (form_set_guid, form_set_class)]
    title, subtitle = 3, 75  # str::kSetupTitle and str::kEmpty

    tables = [
        _LAYOUT.pack(title, subtitle),
        _offset_list(page_records, start=_HEADER.size + _LAYOUT.size),
        controls,
        _offset_list(_variable_records(variables, form_set_guid)),
        _FORM_SET_LENGTH.pack(package_length),
        _offset_list([_special_record(guid, special) for guid, special in specials.items()]),
        _offset_list([_PAGE_ID.pack(hii.guid(guid), class_id, 0) for guid, class_id in page_ids]),
    ]
    offsets = [_HEADER.size + sum(map(len, tables[:index])) for index in range(len(tables))]
    subtype = hii.guid(Header("foyer/setup_data.h").kSetupDataGuid)
    return subtype + _HEADER.pack(hii.guid(_OWN_FORM_SET_GUID), *offsets) + b"".join(tables)
