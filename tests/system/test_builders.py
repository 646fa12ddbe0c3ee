"""What the string and forms builders refuse. Their good outputs are judged by the firmware and by the engine."""

import tomllib
from pathlib import Path

import pytest
from builders import fonts, strings
from builders.files import SourceError
from builders.forms import Checkbox, Form, FormSet, HiddenWhen, Numeric, OneOf, Storage, Submenu, Variable
from builders.forms.compiler import Compiler

ENGLISH = 'LanguageName 1 "English"\nPort "Port %d of %s"\nOk 56 "Ok"\n'
FRENCH = 'LanguageName "Français"\nPort "Port %d de %s"\nOk "Oui"\n'
GUID = "72E9A4C1-0D5B-4F36-A8C7-B1946E3D50F2"


def build_strings(folder, english=ENGLISH, french=FRENCH):
    (folder / "en-US.txt").write_text(english)
    (folder / "fr-FR.txt").write_text(french)
    strings.build(folder, folder)


def test_given_numbers_hold_and_each_file_is_a_language(tmp_path):
    build_strings(tmp_path)
    header = (tmp_path / "strings.h").read_text()
    assert "kOk = 56;" in header and f"kPort = {strings.LAST_FIXED_TOKEN + 1};" in header
    packages = (tmp_path / "strings.hii").read_bytes()
    assert packages.index(b"en-US\0") < packages.index(b"fr-FR\0") < packages.index("Oui".encode("utf-16-le"))


@pytest.mark.parametrize("files, complaint", [
    ({"english": ENGLISH + 'Fine 56 "Fine"\n'}, "Ok already has the number 56"),
    ({"english": ENGLISH + 'Ok "Again"\n'}, "en-US.txt:4: Ok is already defined"),
    ({"english": ENGLISH + 'Face "🙂"\n'}, "UCS-2"),
    ({"french": FRENCH.replace('Ok "Oui"', "")}, "missing Ok"),
    ({"french": FRENCH + 'No "Non"\n'}, "No has no English text"),
    ({"french": FRENCH.replace("%d de %s", "%s de %d")}, "fr-FR.txt:2: the format arguments differ"),
])
def test_a_faulty_string_file_is_refused(tmp_path, files, complaint):
    with pytest.raises(SourceError, match=complaint):
        build_strings(tmp_path, **files)


def test_languages_come_in_setup_order(tmp_path):
    for language in ["en-US", "ko-KR", "it-IT", "de-DE", "fr-FR"]:
        (tmp_path / f"{language}.txt").write_text("")
    assert strings.languages_in(tmp_path) == ["en-US", "fr-FR", "de-DE", "ko-KR", "it-IT"]


def test_a_character_that_no_face_has_is_refused():
    recipe = tomllib.loads((Path(__file__).parents[2] / "resources/fonts/fonts.toml").read_text("utf-8"))
    latin = fonts.Face(recipe["sources"]["regular"])
    assert fonts.build_font("latin.ttf", [latin], set("Größe"))
    with pytest.raises(SourceError, match="U\\+4E2D"):
        fonts.build_font("latin.ttf", [latin], set("Größe中"))


COUNT = Variable(0, "Count", GUID, Storage.SETTING)
UNLISTED = Variable(1, "Unlisted", GUID, Storage.SETTING)


def compile_form(*statements):
    return Compiler(FormSet(GUID, 1, "Setup", "", [COUNT], Form(1, "Top", *statements), Form(2, "Hidden")))


@pytest.mark.parametrize("statement, complaint", [
    (lambda: OneOf("Mode", "", COUNT, ["A", "B"], default="C"), 'has no option "C"'),
    (lambda: Numeric("Size", "", COUNT, minimum=1, maximum=9, default=0), "outside its range"),
    (lambda: Submenu("", Form(1, "Twin")), "two forms have the id 1"),
    (lambda: Checkbox("On", "", UNLISTED), "not among the form set's variables"),
    (lambda: HiddenWhen(COUNT == 1 or COUNT == 2), "are combined with"),
    (lambda: Checkbox("On", "", COUNT.missing), "has no field missing"),
])
def test_a_faulty_form_is_refused(statement, complaint):
    with pytest.raises(SourceError, match=complaint):
        compile_form(statement())


def test_a_translation_replaces_the_texts_that_it_names(tmp_path):
    texts = compile_form(Numeric("Size", "How much.", COUNT)).strings
    (tmp_path / "fr-FR.txt").write_text('"Size" = "Taille"\n')
    french = texts.packages(tmp_path)[1]
    assert "Taille".encode("utf-16-le") in french and "How much.".encode("utf-16-le") in french

    (tmp_path / "fr-FR.txt").write_text('"Size" = "Taille %d"\n')
    with pytest.raises(SourceError, match="format arguments differ"):
        texts.packages(tmp_path)

    (tmp_path / "fr-FR.txt").write_text('"Sise" = "Taille"\n')
    with pytest.raises(SourceError, match="no such text"):
        texts.packages(tmp_path)
