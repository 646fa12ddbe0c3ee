"""Variables, the fields in them, and the conditions that can be written about fields."""

from collections.abc import Callable
from dataclasses import dataclass
from enum import Enum, IntEnum

from ..files import SourceError
from .headers import Struct
from .ifr import Op, OpWriter

_NON_VOLATILE, _BOOT_SERVICE_ACCESS, _RUNTIME_ACCESS = 1, 2, 4


class Storage(Enum):
    """Where a variable lives, and whether saving writes it."""

    SETTING = "stored, and visible to the operating system"
    PRIVATE_SETTING = "stored, and hidden from the operating system"
    VOLATILE = "written by a save, and gone after a reset"
    STATUS = "published by a driver; setup only reads it"
    SCRATCH = "exists only while setup runs"

    @property
    def attributes(self) -> int:
        return _BOOT_SERVICE_ACCESS | {
            Storage.SETTING: _NON_VOLATILE | _RUNTIME_ACCESS,
            Storage.PRIVATE_SETTING: _NON_VOLATILE,
        }.get(self, 0)


class Kind(IntEnum):
    """What the engine does with the rows of a ForEach, or the Deed, that names a variable."""

    BOOT_ENTRY = 1
    QUICK_ACTION = 2
    LANGUAGE = 5
    LEGACY_GROUP = 7
    DRIVE_SECURITY = 8
    ADDED_FORM_SET = 14
    DRIVER_HEALTH = 16
    CONTROLLER_HEALTH = 17
    DRIVER_ORDER = 18


@dataclass(frozen=True)
class Special:
    """The meaning of a variable's GUID: a kind, or files to start, of which the first that exists is taken."""

    kind: Kind | None = None
    paths: tuple[str, ...] = ()


@dataclass(frozen=True)
class Condition:
    """Combines with |, & and ~. `write` takes the op writer and a function that gives a field's question id."""

    write: Callable[[OpWriter, Callable[["Field"], int]], None]

    def _then(self, operator: Op, *operands: "Condition") -> "Condition":
        def write(ops, question_id):
            for condition in (self, *operands):
                condition.write(ops, question_id)
            ops.op(operator)

        return Condition(write)

    def __or__(self, other):
        return self._then(Op.OR, other)

    def __and__(self, other):
        return self._then(Op.AND, other)

    def __invert__(self):
        return self._then(Op.NOT)

    def __bool__(self):
        raise SourceError("conditions are combined with |, & and ~, not with or, and, not")


ALWAYS = Condition(lambda ops, _: ops.op(Op.TRUE))


class Field:
    """Some bytes of a variable. A struct's members are attributes, an array's elements are items.

    Its own attributes end in an underscore, so that they hide no member.
    """

    def __init__(self, variable: "Variable", offset: int, element_size: int, count: int, layout: Struct | None = None):
        self.variable_ = variable
        self.offset_ = offset
        self.element_size_ = element_size
        self.count_ = count
        self.size_ = element_size * count
        self._layout = layout

    def __getattr__(self, name: str) -> "Field":
        member = self._layout.members.get(name) if self._layout else None
        if not member:
            raise SourceError(f"{self.variable_.name_} has no field {name}")
        return Field(self.variable_, self.offset_ + member.offset, member.element_size, member.count)

    def __getitem__(self, index: int) -> "Field":
        if not 0 <= index < self.count_:
            raise SourceError(f"{self.variable_.name_}: index {index} is outside an array of {self.count_}")
        return Field(self.variable_, self.offset_ + index * self.element_size_, self.element_size_, 1)

    def __iter__(self):
        return (self[index] for index in range(self.count_))

    def holding(self, layout: Struct) -> "Field":
        """These bytes as the place of another struct."""
        if layout.size > self.size_:
            raise SourceError(f"{layout.name} does not fit into {self.size_} bytes of {self.variable_.name_}")
        self.variable_.layouts_.append(layout)
        return Field(self.variable_, self.offset_, layout.size, 1, layout)

    @property
    def place_(self) -> tuple[int, int]:
        return self.variable_.number_, self.offset_

    def __eq__(self, value: int) -> Condition:
        return Condition(lambda ops, question_id: ops.op(Op.EQ_ID_VAL, "HH", question_id(self), value))

    def __ne__(self, value: int) -> Condition:
        return ~(self == value)

    def among(self, *values: int) -> Condition:
        layout = f"HH{len(values)}H"
        return Condition(lambda ops, ids: ops.op(Op.EQ_ID_VAL_LIST, layout, ids(self), len(values), *values))

    def __gt__(self, other: "Field") -> Condition:
        return self._value()._then(Op.GREATER_THAN, other._value())

    def __ge__(self, other: "Field") -> Condition:
        return self._value()._then(Op.GREATER_EQUAL, other._value())

    def _value(self) -> Condition:
        return Condition(lambda ops, question_id: ops.op(Op.QUESTION_REF1, "H", question_id(self)))


class Variable(Field):
    """A UEFI variable at a position of the engine's list. Without a layout it is one 16-bit number.

    The board creates a `seeded` variable at start-up, from its questions' defaults and, for the members that no
    question edits, from `initial`. The default stores hold the seeded settings.
    """

    def __init__(
        self,
        number: int,
        name: str,
        guid: str,
        storage: Storage,
        layout: Struct | None = None,
        *,
        seeded: bool = False,
        initial: dict[str, int | bytes] | None = None,
        needs_reset: bool = False,
        special: Special | None = None,
        store_id: int | None = None,
    ):
        super().__init__(self, 0, layout.size if layout else 2, 1, layout)
        self.number_ = number
        self.name_ = name
        self.guid_ = guid
        self.storage_ = storage
        self.layouts_ = [layout] if layout else []
        self.seeded_ = seeded
        self.initial_ = initial or {}
        self.needs_reset_ = needs_reset
        self.special_ = special
        self.store_id_ = store_id or number + 1
