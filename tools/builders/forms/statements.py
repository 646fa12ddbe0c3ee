"""What a form can hold. Each statement writes its own ops and tells the compiler which control they make."""

import struct
from collections.abc import Iterable, Iterator
from dataclasses import KW_ONLY, dataclass, field
from enum import IntEnum
from typing import TYPE_CHECKING, ClassVar

from ..files import SourceError
from . import ifr
from .ifr import Op, QuestionFlag, ValueType
from .section import Control, ControlType
from .variables import Condition, Field, Variable

if TYPE_CHECKING:
    from .compiler import Compiler

ENABLED_DISABLED = {"Disabled": 0, "Enabled": 1}

_TEMPLATE_VALUE = 0xFFFF


class Access(IntEnum):
    """What someone gets who gave the user password. Anything but EVERYONE overrules the statement's conditions."""

    EVERYONE = 0
    GRAYED_FOR_USERS = 2
    HIDDEN_FROM_USERS = 3


class Statement:
    children: tuple["Statement", ...] = ()

    def write(self, out: "Compiler") -> None:
        raise NotImplementedError


def flatten(items: Iterable) -> tuple[Statement, ...]:
    """Lets a list or a generator of statements stand wherever one statement can."""
    return tuple(leaf for item in items for leaf in ([item] if isinstance(item, Statement) else flatten(item)))


def walk(statements: Iterable[Statement]) -> Iterator[Statement]:
    for statement in statements:
        yield statement
        yield from walk(statement.children)


class Form:
    def __init__(self, form_id: int, title: str, *items):
        self.id = form_id
        self.title = title
        self.statements = flatten(items)


@dataclass
class FormSet:
    """Every form but `root` and `unlisted` is reached through a Submenu. `unlisted` is a form that the
    driver never lists. The last form below it receives a hidden question for each field that a condition tests and no
    question edits. `texts` are for the board's code, which knows each as text::k<name>."""

    guid: str
    form_set_class: int
    title: str
    help: str
    variables: list[Variable]
    root: Form
    unlisted: Form
    texts: dict[str, str] = field(default_factory=dict)


class _Conditional(Statement):
    code: ClassVar[Op]

    def __init__(self, condition: Condition, *items):
        self.condition = condition
        self.children = flatten(items)

    def write(self, out):
        with out.conditional(self.code, self.condition):
            for child in self.children:
                child.write(out)


class HiddenWhen(_Conditional):
    code = Op.SUPPRESS_IF


class GrayedWhen(_Conditional):
    code = Op.GRAY_OUT_IF


class ForEach(HiddenWhen):
    """A row that the engine repeats as often as `count` says. It must not stand inside another condition."""

    def __init__(self, count: Field, row: Statement):
        super().__init__(count == _TEMPLATE_VALUE, row)


class Deed(HiddenWhen):
    """A row that does what the Special of `variable` says, with an argument that is not 0."""

    def __init__(self, variable: Variable, argument: int, prompt: str, help: str):
        super().__init__(variable == argument, Link(prompt, help))


@dataclass(eq=False)
class Subtitle(Statement):
    text: str

    def write(self, out):
        prompt = out.strings.token(self.text)
        out.add(Control(ControlType.SUBTITLE, out.ops.offset, prompt))
        out.ops.op(Op.SUBTITLE, "HHB", prompt, 0, 0)


@dataclass(eq=False)
class Text(Statement):
    """A label and a value. With a `name`, the board's code sets the value through the token text::k<name>."""

    label: str
    value: str = ""
    name: str | None = None

    def write(self, out):
        prompt, no_help = out.strings.token(self.label), out.strings.token("")
        value = out.strings.named_token(self.name, self.value) if self.name else out.strings.token(self.value)
        out.add(Control(ControlType.TEXT, out.ops.offset, prompt, no_help))
        out.ops.op(Op.TEXT, "HHH", prompt, no_help, value)


class Separator(Text):
    def __init__(self):
        super().__init__(":--:")


@dataclass(eq=False)
class ResetButton(Statement):
    """Loads the standard defaults."""

    prompt: str
    help: str

    def write(self, out):
        prompt, help_token = out.strings.token(self.prompt), out.strings.token(self.help)
        out.add(Control(ControlType.RESET_BUTTON, out.ops.offset, prompt, help_token))
        with out.control_scope(Op.RESET_BUTTON, "HHH", prompt, help_token, ifr.STANDARD_DEFAULTS):
            pass


@dataclass(eq=False)
class Refuse:
    """Refuses to save, or with `at_once` the edit itself, while the condition holds."""

    condition: Condition
    message: str
    at_once: bool = False

    def write(self, out: "Compiler") -> None:
        code = Op.INCONSISTENT_IF if self.at_once else Op.NO_SUBMIT_IF
        out.add_check(ControlType.INCONSISTENT_IF if self.at_once else ControlType.NO_SUBMIT_IF)
        with out.control_scope(code, "H", out.strings.token(self.message), check=True):
            self.condition.write(out.ops, out.question_id_of)


@dataclass(eq=False)
class Question(Statement):
    """With a `name`, the board is called back and knows the question as question::k<name>. A `token` fixes the
    prompt's number, by which the driver recognises some questions."""

    code: ClassVar[Op]
    control_type: ClassVar[ControlType]

    prompt: str
    help: str
    storage: Field | None = None
    _: KW_ONLY
    default: object = None
    factory_default: object = None
    name: str | None = None
    token: int | None = None
    needs_reset: bool | None = None
    read_only: bool = False
    access: Access = Access.EVERYONE
    check: Refuse | None = None

    def own_fields(self, out: "Compiler") -> bytes:
        """What follows the header that all questions share."""
        raise NotImplementedError

    def write_scope(self, out: "Compiler", control: Control) -> None:
        """Writes the ops inside the question."""

    def encode(self, value) -> bytes:
        """A value as it is stored."""
        return ifr.number(value, self.storage.size_)

    def defaults(self) -> tuple[object, object]:
        """The standard and the manufacturing default."""
        return self.default, self.default if self.factory_default is None else self.factory_default

    def flags(self) -> QuestionFlag:
        by_variable = self.storage is not None and self.storage.variable_.needs_reset_
        needs_reset = by_variable if self.needs_reset is None else self.needs_reset
        return (
            (QuestionFlag.READ_ONLY if self.read_only else 0)
            | (QuestionFlag.CALLBACK if self.name else 0)
            | (QuestionFlag.RESET_REQUIRED if needs_reset else 0)
        )

    def write(self, out):
        prompt, help_token = out.strings.token(self.prompt, self.token), out.strings.token(self.help)
        control = Control(self.control_type, out.ops.offset, prompt, help_token, out.question_id(self))
        control.question_flags = self.flags()
        control.access = self.access
        store_id, offset = 0, ifr.NO_OFFSET
        if self.storage is not None:
            store_id, offset = self.storage.variable_.store_id_, self.storage.offset_
            control.variable = self.storage.variable_.number_
        if self.default is not None:
            control.standard_default, control.manufacturing_default = map(self.encode, self.defaults())
        out.add(control, self.storage)

        header = (prompt, help_token, control.question_id, store_id, offset, control.question_flags)
        with out.control_scope(self.code, "HHHHHB", *header, tail=self.own_fields(out)):
            self.write_scope(out, control)
            if self.check:
                self.check.write(out)

    def write_defaults(self, out: "Compiler", control: Control, value_type: int, operand=None) -> None:
        """`operand` turns a value into its form inside the op, where that is not the stored one."""
        if self.default is None:
            return
        for store, value in zip((ifr.STANDARD_DEFAULTS, ifr.MANUFACTURING_DEFAULTS), self.defaults()):
            out.ops.op(Op.DEFAULT, "HB", store, value_type, tail=(operand or self.encode)(value))
            control.default_entries.append((store, self.encode(value)))


@dataclass(eq=False)
class OneOf(Question):
    """`options` maps texts to values; a plain list counts from 0. The defaults are given as texts."""

    code = Op.ONE_OF
    control_type = ControlType.ONE_OF
    _IS_STANDARD, _IS_MANUFACTURING = 0x10, 0x20

    options: dict[str, int] | list[str] = field(default_factory=ENABLED_DISABLED.copy)

    def __post_init__(self):
        if not isinstance(self.options, dict):
            self.options = {text: value for value, text in enumerate(self.options)}

    def encode(self, value):
        if value not in self.options:
            raise SourceError(f'"{self.prompt}" has no option "{value}"')
        return super().encode(self.options[value])

    def own_fields(self, out):
        size = self.storage.size_
        limits = (min(self.options.values()), max(self.options.values()), 0)
        return bytes([ifr.number_type(size)]) + b"".join(ifr.number(limit, size) for limit in limits)

    def write_scope(self, out, control):
        value_type = ifr.number_type(self.storage.size_)
        standard, manufacturing = self.defaults()
        for text in self.options:
            flags = value_type | self._IS_STANDARD * (text == standard) | self._IS_MANUFACTURING * (text == manufacturing)
            out.ops.op(Op.ONE_OF_OPTION, "HBB", out.strings.token(text), flags, value_type, tail=self.encode(text))


@dataclass(eq=False)
class Checkbox(Question):
    code = Op.CHECKBOX
    control_type = ControlType.CHECKBOX

    def __post_init__(self):
        self.default = bool(self.default)

    def own_fields(self, out):
        standard, manufacturing = self.defaults()
        return bytes([bool(standard) | bool(manufacturing) << 1])


@dataclass(eq=False)
class Numeric(Question):
    """Shown with a sign when its minimum is negative."""

    code = Op.NUMERIC
    control_type = ControlType.NUMERIC
    _SIGNED, _UNSIGNED, _HEXADECIMAL = 0x00, 0x10, 0x20

    minimum: int = 0
    maximum: int = 0
    step: int = 1
    hexadecimal: bool = False

    def encode(self, value):
        if not self.minimum <= value <= self.maximum:
            raise SourceError(f'"{self.prompt}": {value} is outside its range')
        return super().encode(value)

    def own_fields(self, out):
        size = self.storage.size_
        display = self._HEXADECIMAL if self.hexadecimal else self._SIGNED if self.minimum < 0 else self._UNSIGNED
        limits = (self.minimum, self.maximum, self.step)
        return bytes([display | ifr.number_type(size)]) + b"".join(ifr.number(limit, size) for limit in limits)

    def write_scope(self, out, control):
        self.write_defaults(out, control, ifr.number_type(self.storage.size_))


@dataclass(eq=False)
class String(Question):
    """Takes as many characters as its field holds."""

    code = Op.STRING
    control_type = ControlType.STRING

    shortest: int = 0

    def encode(self, value):
        if len(value) > self.storage.count_:
            raise SourceError(f'"{self.prompt}": "{value}" is too long')
        return value.encode("utf-16-le").ljust(self.storage.size_, b"\0")

    def own_fields(self, out):
        return struct.pack("<BBB", self.shortest, self.storage.count_, 0)

    def write_scope(self, out, control):
        self.write_defaults(out, control, ValueType.STRING, lambda text: ifr.number(out.strings.token(text), 2))


@dataclass(eq=False)
class Password(Question):
    code = Op.PASSWORD
    control_type = ControlType.PASSWORD

    shortest: int = 3

    def own_fields(self, out):
        return struct.pack("<HH", self.shortest, self.storage.count_)


@dataclass(eq=False)
class OrderedList(Question):
    """The options count from 1, and their order is the default."""

    code = Op.ORDERED_LIST
    control_type = ControlType.ORDERED_LIST

    options: list[str] = field(default_factory=list)

    def __post_init__(self):
        self.default = range(1, len(self.options) + 1)

    def encode(self, value):
        return b"".join(ifr.number(entry, self.storage.element_size_) for entry in value).ljust(self.storage.size_, b"\0")

    def own_fields(self, out):
        return struct.pack("<BB", self.storage.count_, 0)

    def write_scope(self, out, control):
        size = self.storage.element_size_
        value_type = ifr.number_type(size)
        for value, text in zip(self.default, self.options):
            token = out.strings.token(text)
            out.ops.op(Op.ONE_OF_OPTION, "HBB", token, value_type, value_type, tail=ifr.number(value, size))
        self.write_defaults(out, control, ValueType.BUFFER)


class _Clock(Question):
    """Without storage it shows and sets the real-time clock."""

    layout: ClassVar[str]
    value_type: ClassVar[ValueType]
    _IN_REAL_TIME_CLOCK = 0x10
    _EVERY_SECOND = 5

    def encode(self, value):
        return struct.pack(self.layout, *value)

    def own_fields(self, out):
        return bytes([self._IN_REAL_TIME_CLOCK if self.storage is None else 0])

    def write_scope(self, out, control):
        if self.storage is None:
            control.refresh_interval = self._EVERY_SECOND
        self.write_defaults(out, control, self.value_type)


class Date(_Clock):
    """A default is (year, month, day)."""

    code = Op.DATE
    control_type = ControlType.DATE
    layout = "<HBB"
    value_type = ValueType.DATE


class Time(_Clock):
    """A default is (hour, minute, second)."""

    code = Op.TIME
    control_type = ControlType.TIME
    layout = "<BBB"
    value_type = ValueType.TIME


class Action(Question):
    code = Op.ACTION
    control_type = ControlType.ACTION

    def own_fields(self, out):
        return b""


class Link(Question):
    """A row that stays on its form: inside a ForEach or a Deed, the engine decides what it does."""

    code = Op.REF
    control_type = ControlType.SUBMENU
    target: Form | None = None

    def own_fields(self, out):
        return ifr.number((self.target or out.current_form).id, 2)

    def write_scope(self, out, control):
        control.destination = out.page_number(self.target or out.current_form)


class Submenu(Link):
    """Leads to a form, whose title is the row's prompt."""

    def __init__(self, help: str, target: Form, **options):
        super().__init__(target.title, help, **options)
        self.target = target
