"""Cuts setup's fonts from packaged faces, as resources/fonts/fonts.toml says."""

import argparse
import hashlib
import io
import re
import tomllib
from functools import cache
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

from .files import SourceError, run, write_if_changed

UNITS_PER_EM = 2048
_COPYRIGHT_NAME = 0
_FIXED_TIME = 0x7C25B080  # 1970, as fonts count: the output must not depend on the clock


class Face:
    """A packaged font, whose outlines are copied without their hints."""

    def __init__(self, path: str):
        if not Path(path).exists():
            raise SourceError(f"{path} is missing; tools/setup installs it")
        self.font = TTFont(path, fontNumber=0, lazy=True)
        self.names = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.scale = UNITS_PER_EM / self.font["head"].unitsPerEm

    @cache
    def copy(self, name: str):
        """The glyph, and its advance."""
        outline = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(outline)
        pen = TTGlyphPen(None)
        outline.replay(TransformPen(pen, (self.scale, 0, 0, self.scale, 0, 0)))
        return pen.glyph(), round(self.glyphs[name].width * self.scale)


def expand(ranges: str) -> set[str]:
    pairs = re.findall(r"(.)(?:-(.))?", ranges)
    return {chr(code) for first, last in pairs for code in range(ord(first), ord(last or first) + 1)}


def build_font(name: str, faces: list[Face], characters: set[str]) -> bytes:
    first = faces[0]
    copies = {".notdef": first.copy(first.font.getGlyphName(0))}
    codes = {}
    for code in sorted(map(ord, characters)):
        face = next((face for face in faces if code in face.names), None)
        if face is None:
            raise SourceError(f"no source of {name} has U+{code:04X} '{chr(code)}'")
        codes[code] = f"u{code:04X}"
        copies[codes[code]] = face.copy(face.names[code])

    builder = FontBuilder(UNITS_PER_EM)
    builder.updateHead(created=_FIXED_TIME, modified=_FIXED_TIME)
    builder.font.recalcTimestamp = False
    builder.setupGlyphOrder(list(copies))
    builder.setupCharacterMap(codes)
    builder.setupGlyf({key: glyph for key, (glyph, _) in copies.items()})
    builder.setupHorizontalMetrics({key: (advance, glyph.xMin) for key, (glyph, advance) in copies.items()})
    metrics = first.font["hhea"]
    builder.setupHorizontalHeader(ascent=round(metrics.ascent * first.scale), descent=round(metrics.descent * first.scale))
    notices = " ".join(face.font["name"].getDebugName(_COPYRIGHT_NAME) or "" for face in faces)
    builder.setupNameTable({"familyName": "Foyer", "styleName": Path(name).stem, "copyright": notices}, mac=False)
    builder.setupPost(keepGlyphNames=False)
    output = io.BytesIO()
    builder.save(output)
    return output.getvalue()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recipe", type=Path)
    parser.add_argument("output", type=Path, help="a folder, for the fonts and the volume's list of them")
    parser.add_argument("texts", type=Path, nargs="*", help="files whose characters must be covered")
    arguments = parser.parse_args()

    recipe = tomllib.loads(arguments.recipe.read_text("utf-8"))
    sets = {name: expand(ranges) for name, ranges in recipe["characters"].items()}
    used = {character for path in arguments.texts for character in path.read_text("utf-8")}
    sets["texts"] = {c for c in used if not c.isascii() and (c.isprintable() or c.isspace())}

    # Most changes of a text bring no new character.
    inputs = Path(__file__).read_bytes() + arguments.recipe.read_bytes() + "".join(sorted(sets["texts"])).encode()
    stamp, digest = arguments.output / "inputs.sha256", hashlib.sha256(inputs).hexdigest()
    paths = [arguments.output / font["file"] for font in recipe["font"]]
    volume_list = arguments.output / "fonts.list"
    if all(path.exists() for path in [stamp, volume_list, *paths]) and stamp.read_text() == digest:
        return

    faces = {name: Face(path) for name, path in recipe["sources"].items()}
    for font, path in zip(recipe["font"], paths):
        characters = set().union(*(sets[name] for name in font["characters"]))
        write_if_changed(path, build_font(font["file"], [faces[name] for name in font["sources"]], characters))
    volume_list.write_text("".join(f"--file={font['guid']}={path}\n"
                                   for font, path in zip(recipe["font"], paths) if "guid" in font))
    stamp.write_text(digest)


if __name__ == "__main__":
    run(main)
