"""Reads constants, enums and packed structs from the project's C++ headers, so that the forms never repeat them.

Only the plain declarations that stored layouts use are understood. The generated code asserts every offset found here,
so a misreading stops the build.
"""

import re
from dataclasses import dataclass
from pathlib import Path
from types import SimpleNamespace

from ..files import SourceError

ROOT = Path(__file__).resolve().parents[3]

_INTEGER_SIZES = {"char": 1, "char16_t": 2} | {f"{u}int{8 * n}_t": n for u in ("u", "") for n in (1, 2, 4, 8)}

_COMMENT = re.compile(r"//.*")
_CONSTANT = re.compile(r'inline constexpr \w+ (\w+)(?:\[\])? =\s*(?:u?"([^"]*)"(?:_guid)?|(\d\w*));')
_ENUM = re.compile(r"enum class (\w+) : (\w+) \{([^}]*)\}")
_STRUCT = re.compile(r"struct \[\[gnu::packed\]\] (\w+) \{([^{}]*)\};")
_MEMBER = re.compile(r"^\s*(\w+) (\w+)(?:\[(\w+)\])?;", re.MULTILINE)


@dataclass(frozen=True)
class Member:
    offset: int
    element_size: int
    count: int


@dataclass(frozen=True)
class Struct:
    name: str
    header: str
    members: dict[str, Member]
    size: int


class Header:
    """Each declaration is an attribute: a GUID or a name as text, a number, an enum's values or a Struct."""

    def __init__(self, include: str):
        self._include = include
        self._sizes = dict(_INTEGER_SIZES)
        self._declarations = {}
        self._struct_bodies = {}
        path = next((path for path in (ROOT / "include" / include, ROOT / include) if path.exists()), None)
        if not path:
            raise SourceError(f"there is no header {include}")
        self._read(_COMMENT.sub("", path.read_text()))

    def __getattr__(self, name: str):
        if name in self._struct_bodies:
            return self._struct(name)
        if name not in self._declarations:
            raise SourceError(f"{self._include} does not declare {name}")
        return self._declarations[name]

    def _read(self, source: str) -> None:
        for name, text, number in _CONSTANT.findall(source):
            self._declarations[name] = int(number, 0) if number else text
        for name, base, body in _ENUM.findall(source):
            self._sizes[name] = _INTEGER_SIZES.get(base)
            values = re.findall(r"(\w+) = (\d\w*)", body)
            self._declarations[name] = SimpleNamespace(**{key: int(value, 0) for key, value in values})
        self._struct_bodies = dict(_STRUCT.findall(source))

    def _struct(self, name: str) -> Struct:
        members, offset = {}, 0
        for type_name, member, length in _MEMBER.findall(self._struct_bodies[name]):
            if not self._sizes.get(type_name):
                raise SourceError(f"{self._include}: {name}::{member} is neither an integer nor an enum of this header")
            count = 1 if not length else int(length) if length.isdigit() else getattr(self, length)
            members[member] = Member(offset, self._sizes[type_name], count)
            offset += self._sizes[type_name] * count
        return Struct(name, self._include, members, offset)
