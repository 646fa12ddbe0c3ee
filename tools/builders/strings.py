"""Builds the driver's HII package list (strings.hii) and the names of its tokens (strings.h).

The source is one file a language; resources/strings/en-US.txt describes the format.
"""

import argparse
import json
import re
from dataclasses import dataclass
from pathlib import Path

from . import hii
from .files import SourceError, run, write_if_changed

ENGLISH = "en-US"
# Setup lists its languages in this order; a file of another language follows them.
LANGUAGES = [ENGLISH, "fr-FR", "zh-Hant", "zh-Hans", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]
PACKAGE_LIST_GUID = "5E1F0C6A-73B2-4D19-9A48-C2F07D61B3E5"

# Tokens up to here are known to others by number; the builder's own start behind them.
LAST_FIXED_TOKEN = 680

_LINE = re.compile(r'([A-Z]\w*)\s+(?:(\d+)\s+)?(".*")')
_FORMAT_ARGUMENT = re.compile(r"%%|%[-0-9*]*l*[a-zA-Z]")


@dataclass
class Entry:
    number: int | None
    text: str
    place: str


def source_lines(path: Path) -> list[tuple[str, str]]:
    """The lines that are neither blank nor comments, each behind its place for messages."""
    lines = enumerate((line.strip() for line in path.read_text(encoding="utf-8").split("\n")), start=1)
    return [(f"{path}:{number}", line) for number, line in lines if line and not line.startswith("#")]


def unquote(quoted: str, place: str) -> str:
    try:
        text = json.loads(quoted)
    except json.JSONDecodeError as error:
        raise SourceError(f"{place}: {error.msg}") from None
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(f"{place}: a character that UCS-2 cannot hold")
    return text


def read_language(path: Path) -> dict[str, Entry]:
    entries = {}
    for place, line in source_lines(path):
        match = _LINE.fullmatch(line)
        if not match:
            raise SourceError(f'{place}: expected Name [number] "text"')
        name, number, quoted = match.groups()
        if name in entries:
            raise SourceError(f"{place}: {name} is already defined at {entries[name].place}")
        entries[name] = Entry(int(number) if number else None, unquote(quoted, place), place)
    return entries


def assign_tokens(english: dict[str, Entry]) -> dict[str, int]:
    """Keeps the numbers that the source gives and numbers the other texts in its order."""
    owners = {}
    next_free = LAST_FIXED_TOKEN + 1
    for name, entry in english.items():
        token = entry.number
        if token is None:
            token, next_free = next_free, next_free + 1
        elif not 1 <= token <= LAST_FIXED_TOKEN:
            raise SourceError(f"{entry.place}: a given number lies between 1 and {LAST_FIXED_TOKEN}")
        if token in owners:
            raise SourceError(f"{entry.place}: {owners[token]} already has the number {token}")
        owners[token] = name
    return {name: token for token, name in owners.items()}


def check_format_arguments(translated: str, english: str, place: str) -> None:
    if _FORMAT_ARGUMENT.findall(translated) != _FORMAT_ARGUMENT.findall(english):
        raise SourceError(f"{place}: the format arguments differ from those of the English text")


def languages_in(source: Path) -> list[str]:
    others = sorted(path.stem for path in source.glob("*.txt") if path.stem != ENGLISH)
    known = [language for language in LANGUAGES if language in others]
    return [ENGLISH, *known, *(language for language in others if language not in known)]


def check_translation(path: Path, translation: dict[str, Entry], english: dict[str, Entry]) -> None:
    if missing := [name for name in english if name not in translation]:
        raise SourceError(f"{path}: missing {', '.join(missing)}")
    for name, entry in translation.items():
        if name not in english:
            raise SourceError(f"{entry.place}: {name} has no English text")
        if entry.number not in (None, english[name].number):
            raise SourceError(f"{entry.place}: {name} has another number in English")
        check_format_arguments(entry.text, english[name].text, entry.place)


def header(tokens: dict[str, int]) -> str:
    constants = "".join(f"inline constexpr uint16_t k{name} = {token};\n" for name, token in tokens.items())
    return (
        f"// Generated from resources/strings/{ENGLISH}.txt.\n#pragma once\n\n#include <cstdint>\n\n"
        f"namespace foyer::str {{\n\n{constants}\n}}  // namespace foyer::str\n"
    )


def build(source: Path, output: Path) -> None:
    english = read_language(source / f"{ENGLISH}.txt")
    tokens = assign_tokens(english)
    languages = {ENGLISH: english}
    for language in languages_in(source)[1:]:
        path = source / f"{language}.txt"
        languages[language] = read_language(path)
        check_translation(path, languages[language], english)

    packages = [
        hii.string_package(language, {tokens[name]: entry.text for name, entry in entries.items()})
        for language, entries in languages.items()
    ]
    write_if_changed(output / "strings.hii", hii.package_list(PACKAGE_LIST_GUID, packages))
    write_if_changed(output / "strings.h", header(tokens))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path, help="the folder of <language>.txt files")
    parser.add_argument("output", type=Path, help="the folder for strings.hii and strings.h")
    arguments = parser.parse_args()
    build(arguments.source, arguments.output)


if __name__ == "__main__":
    run(main)
