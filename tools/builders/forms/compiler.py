"""Turns a FormSet into its forms package and, in the same walk, into the pages that the engine would parse from it."""

from contextlib import contextmanager
from dataclasses import dataclass

from .. import hii
from ..files import SourceError
from . import ifr
from .ifr import Op, OpWriter
from .section import ROOT_PAGE, Control, ControlType, Page
from .statements import Form, FormSet, HiddenWhen, Numeric, Question, Submenu, walk
from .texts import Texts
from .variables import ALWAYS, Condition, Field

_PLATFORM_SETUP_CLASS_GUID = "93039971-8545-4B04-B45E-32EB8326040E"

# The GUID op by which a form set states its class and subclass.
_CLASS_EXTENSION_GUID = "0F0B1735-87A0-4193-B266-538C38AF48CE"
_CLASS, _SUBCLASS = 3, 4


@dataclass
class FieldDefaults:
    field: Field
    standard: bytes
    manufacturing: bytes


class Compiler:
    def __init__(self, form_set: FormSet):
        self.form_set = form_set
        self.ops = OpWriter()
        self.strings = Texts()
        self.pages: list[Page] = []
        self.defaults: list[FieldDefaults] = []
        self.current_form: Form | None = None

        self._places: dict[Form, tuple[int, int]] = {}  # each form's page number and its parent's
        self._question_ids: dict[Question, int] = {}
        self._field_questions: dict[tuple[int, int], Question] = {}
        self._hidden_questions: list[Question] = []
        self._outermost_condition = 0
        # The engine's parse of a form passes over the ops inside its controls' scopes and counts them; a question's
        # checks come from a parse of its scope by itself.
        self._skipped_ops = 0
        self._skipped_check_ops = 0

        self._place(form_set.root, ROOT_PAGE)
        self._place(form_set.unlisted, self.page_number(form_set.root))
        self._write_form_set()
        for name, text in form_set.texts.items():
            self.strings.named_token(name, text)

    @property
    def named_questions(self) -> dict[str, int]:
        return {question.name: number for question, number in self._question_ids.items() if question.name}

    def page_number(self, form: Form) -> int:
        return self._places[form][0]

    def question_id(self, question: Question) -> int:
        return self._question_ids[question]

    def question_id_of(self, field: Field) -> int:
        """A condition can only test a question, so a field that has none is given a hidden one."""
        if field.place_ not in self._field_questions:
            question = Numeric("", "", field, maximum=256**field.size_ - 1, needs_reset=False)
            self._number(question)
            self._hidden_questions.append(question)
        return self.question_id(self._field_questions[field.place_])

    @contextmanager
    def conditional(self, code: Op, condition: Condition):
        enclosing = self._outermost_condition
        self._outermost_condition = enclosing or self.ops.offset
        with self.ops.scope(code):
            condition.write(self.ops, self.question_id_of)
            yield
        self._outermost_condition = enclosing

    @contextmanager
    def control_scope(self, code: Op, layout: str = "", *values, tail: bytes = b"", check: bool = False):
        """The scope of a control's op, whose ops the engine's parse counts as it passes over them."""
        if not check:
            self._skipped_check_ops = 0
        first = self.ops.count + 1
        with self.ops.scope(code, layout, *values, tail=tail):
            yield
            inside = self.ops.count - first
        if check:
            self._skipped_check_ops += inside
        else:
            self._skipped_ops += inside

    def add(self, control: Control, storage: Field | None = None) -> None:
        control.condition = self._outermost_condition
        control.skipped_ops = self._skipped_ops
        self.pages[-1].controls.append(control)
        if control.standard_default:
            self.defaults.append(FieldDefaults(storage, control.standard_default, control.manufacturing_default))

    def add_check(self, kind: ControlType) -> None:
        """For the check op that is written next."""
        self.pages[-1].controls.append(Control(kind, condition=self.ops.offset, skipped_ops=self._skipped_check_ops))

    def _number(self, question: Question) -> None:
        if question in self._question_ids:
            raise SourceError(f'"{question.prompt}" stands in two places')
        self._question_ids[question] = len(self._question_ids) + 1
        if question.storage is not None:
            if not any(question.storage.variable_ is variable for variable in self.form_set.variables):
                raise SourceError(f"{question.storage.variable_.name_} is not among the form set's variables")
            self._field_questions.setdefault(question.storage.place_, question)

    def _place(self, form: Form, parent: int) -> None:
        if any(other.id == form.id for other in self._places):
            raise SourceError(f"two forms have the id {form.id}")
        number = len(self._places) + 1
        self._places[form] = number, parent
        questions = [statement for statement in walk(form.statements) if isinstance(statement, Question)]
        for question in questions:
            self._number(question)
        for question in questions:
            if isinstance(question, Submenu):
                self._place(question.target, number)

    def _write_form_set(self) -> None:
        form_set = self.form_set
        texts = (self.strings.token(form_set.title), self.strings.token(form_set.help))
        class_guids = hii.guid(_PLATFORM_SETUP_CLASS_GUID)
        with self.ops.scope(Op.FORM_SET, "16sHHB", hii.guid(form_set.guid), *texts, 1, tail=class_guids):
            for extension, value in ((_CLASS, form_set.form_set_class), (_SUBCLASS, 0)):
                self.ops.op(Op.GUID, "16sBH", hii.guid(_CLASS_EXTENSION_GUID), extension, value)
            for store, name in ((ifr.STANDARD_DEFAULTS, "Standard"), (ifr.MANUFACTURING_DEFAULTS, "Manufacturing")):
                self.ops.op(Op.DEFAULTSTORE, "HH", self.strings.token(name), store)
            for variable in form_set.variables:
                fields = (variable.store_id_, hii.guid(variable.guid_), variable.storage_.attributes, variable.size_)
                self.ops.op(Op.VARSTORE_EFI, "H16sIH", *fields, tail=variable.name_.encode("ascii") + b"\0")
            for form in self._places:
                self._write_form(form)

    def _write_form(self, form: Form) -> None:
        self.current_form = form
        self.pages.append(Page(*self._places[form], form.id, self.strings.token(form.title)))
        self._skipped_ops = 0
        with self.ops.scope(Op.FORM, "HH", form.id, self.pages[-1].title):
            for statement in form.statements:
                statement.write(self)
            # Only now, in the last form, are they all known.
            if len(self.pages) == len(self._places) and self._hidden_questions:
                HiddenWhen(ALWAYS, self._hidden_questions).write(self)
