"""Compiles a board's forms.

setup_data.bin       the setup-data section of the driver's firmware file
board_forms.h        the question ids and string tokens that the board's code names
board_forms_data.h   the package list, the default stores, the variables to create and the languages
"""

import argparse
import importlib
import sys
from pathlib import Path

from .. import hii, strings
from ..files import run, write_if_changed
from .compiler import Compiler
from .section import build_section
from .stores import default_store, default_value
from .variables import Storage, Variable

_BYTES_PER_LINE = 32


def cpp_header(includes: list[str], body: str) -> str:
    lines = "".join(f'#include "{name}"\n' for name in includes)
    return (
        f"// Generated from board/forms.\n#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\n{lines}\n"
        f"namespace foyer::board {{\n\n{body}\n}}  // namespace foyer::board\n"
    )


def cpp_constants(namespace: str, values: dict[str, int]) -> str:
    lines = "".join(f"inline constexpr uint16_t k{name} = {value};\n" for name, value in values.items())
    return f"namespace {namespace} {{\n{lines}}}  // namespace {namespace}\n"


def cpp_array(name: str, data: bytes) -> str:
    rows = (data[start : start + _BYTES_PER_LINE] for start in range(0, len(data), _BYTES_PER_LINE))
    lines = "".join(f"{','.join(map(str, row))},\n" for row in rows)
    return f"alignas(8) inline constexpr uint8_t {name}[] = {{\n{lines}}};\n"


def cpp_seeds(compiled: Compiler, seeded: list[Variable]) -> str:
    arrays = "".join(cpp_array(f"kSeed{seed.number_}", default_value(seed, compiled.defaults)) for seed in seeded)
    rows = "".join(
        f'    {{u"{seed.name_}", "{seed.guid_}"_guid, {seed.storage_.attributes}, kSeed{seed.number_}}},\n'
        for seed in seeded
    )
    return f"{arrays}inline constexpr VariableSeed kVariableSeeds[] = {{\n{rows}}};\n"


def data_header(compiled: Compiler, package_list: bytes, languages: list[str]) -> str:
    variables = compiled.form_set.variables
    layouts = [layout for variable in variables for layout in variable.layouts_]
    seeded = [variable for variable in variables if variable.seeded_]
    settings = [variable for variable in seeded if variable.storage_ in (Storage.SETTING, Storage.PRIVATE_SETTING)]

    body = ""
    for layout in layouts:
        body += f"static_assert(sizeof({layout.name}) == {layout.size});\n"
        for name, member in layout.members.items():
            body += f"static_assert(offsetof({layout.name}, {name}) == {member.offset});\n"
    body += f'inline constexpr char kLanguageCodes[] = "{";".join(languages)}";\n'
    body += cpp_array("kFormsPackageList", package_list)
    body += cpp_array("kStandardDefaultStore", default_store(settings, compiled.defaults))
    body += cpp_array("kManufacturingDefaultStore", default_store(settings, compiled.defaults, manufacturing=True))
    body += cpp_seeds(compiled, seeded)
    return cpp_header(sorted({"board/forms/variable_seed.h", *(layout.header for layout in layouts)}), body)


def build(source: Path, driver_strings: Path, output: Path) -> None:
    sys.path.insert(0, str(source.resolve().parent))
    form_set = importlib.import_module(f"{source.name}.form_set").FORM_SET
    compiled = Compiler(form_set)
    forms = compiled.ops.package()
    package_list = hii.package_list(form_set.guid, [forms, *compiled.strings.packages(source / "strings")])

    section = build_section(form_set.guid, form_set.form_set_class, len(forms), compiled.pages, form_set.variables)
    names = cpp_constants("question", compiled.named_questions) + cpp_constants("text", compiled.strings.named)
    data = data_header(compiled, package_list, strings.languages_in(driver_strings))
    write_if_changed(output / "setup_data.bin", section)
    write_if_changed(output / "board_forms.h", cpp_header([], names))
    write_if_changed(output / "board_forms_data.h", data)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source", type=Path, help="the folder whose form_set.py defines FORM_SET")
    parser.add_argument("driver_strings", type=Path, help="the driver's strings, whose languages the board offers")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    build(arguments.source, arguments.driver_strings, arguments.output)


if __name__ == "__main__":
    run(main)
