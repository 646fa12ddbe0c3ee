"""Renders the SVG art to PNG files, packs them for the volume, and names them in a header.

resources/art/README.md describes the manifests.
"""

import argparse
import hashlib
import io
import itertools
import re
import struct
import subprocess
import zlib
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field, replace
from functools import cache
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont
from PIL import Image

from .files import SourceError, run, write_if_changed

PACKAGE_GUID = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"
FIRST_FREE_ID = 0x4000  # ids that the code relies on lie below

ICON_FONT = Path("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")
ICON_NAMES = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")
_ICON_PREFIX = "icon:"
_DEFAULT_COLOUR = "#F2F5F8"

# As board/images/image_provider.cpp reads them: the number of pictures, then the id, offset and size of each.
_PACKAGE_HEADER = struct.Struct("<I")
_PACKAGE_ENTRY = struct.Struct("<III")

# PNG's signature, and the colour types of its header: truecolour, and truecolour with alpha.
_PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_PNG_HEADER = struct.Struct(">IIBBBBB")
_PNG_COLOUR_TYPES = {"RGB": 2, "RGBA": 6}
_PNG_DEPTH = 8
_PNG_METHODS = (0, 0, 0)  # deflate, the five filter types of rows, not interlaced
_PNG_NO_FILTER = b"\0"
_PNG_ENCODING = "unfiltered"  # in the cache's key, so that a change of encoding renders afresh

_GUID = re.compile(r"[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}")


@dataclass
class Picture:
    place: str  # of its manifest line
    folder: Path
    name: str | None  # None for the later frames of a series
    source: str
    id: int | None = None
    guid: str | None = None
    size: tuple[int, int] | None = None
    classes: list[str] = field(default_factory=list)
    values: dict[str, str] = field(default_factory=dict)


def parse_line(place: str, folder: Path, words: list[str]) -> list[Picture]:
    name, key, source, *options = words
    picture = Picture(place, folder, name, source)
    for option in options:
        if size := re.fullmatch(r"(\d+)x(\d+)", option):
            picture.size = (int(size[1]), int(size[2]))
        elif "=" in option:
            picture.values.update([option.split("=", 1)])
        else:
            picture.classes.append(option)

    if _GUID.fullmatch(key):
        picture.guid = key.upper()
    elif ".." in key:
        first, last = (int(end, 0) for end in key.split(".."))
        step = float(picture.values.get("turn", 360)) / (last - first + 1)
        return [replace(picture, name=None if frame else name, id=first + frame,
                        values=picture.values | {"angle": f"{frame * step:g}"}) for frame in range(last - first + 1)]
    elif key != "-":
        picture.id = int(key, 0)
    return [picture]


def read_manifests(art: Path) -> list[Picture]:
    pictures = []
    for manifest in sorted(art.rglob("*.txt")):
        for number, line in enumerate(manifest.read_text("utf-8").splitlines(), 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                pictures += parse_line(f"{manifest}:{number}", manifest.parent, line.split())
            except ValueError:
                raise SourceError(f"{manifest}:{number}: expected 'Name id source [option...]'") from None

    free_ids = itertools.count(FIRST_FREE_ID)
    taken = {}
    for picture in pictures:
        if picture.id is None and picture.guid is None:
            picture.id = next(free_ids)
        for key in filter(None, [picture.name, picture.id, picture.guid]):
            if taken.setdefault(key, picture) is not picture:
                raise SourceError(f"{picture.place}: {key} is already used at {taken[key].place}")
    return pictures


@cache
def icon_font() -> tuple[TTFont, dict[str, int]]:
    codes = re.findall(r'"([a-z0-9_]+)": *"?([0-9a-f]{4,6})\b', ICON_NAMES.read_text())
    return TTFont(ICON_FONT), {name: int(code, 16) for name, code in codes}


def icon_symbol(name: str, place: str) -> str:
    font, codes = icon_font()
    glyph = font.getBestCmap().get(codes.get(name))
    if glyph is None:
        raise SourceError(f"{place}: there is no icon '{name}'; {ICON_NAMES} lists them")
    pen = SVGPathPen(font.getGlyphSet())
    font.getGlyphSet()[glyph].draw(pen)
    em = font["head"].unitsPerEm
    return (f'<symbol id="icon-{name}" viewBox="0 {-em} {em} {em}">'
            f'<path transform="scale(1 -1)" d="{pen.getCommands()}"/></symbol>')


def read_source(picture: Picture) -> str:
    if not picture.source.startswith(_ICON_PREFIX):
        try:
            return (picture.folder / picture.source).read_text("utf-8")
        except OSError as error:
            raise SourceError(f"{picture.place}: {error}") from None
    if not picture.size:
        raise SourceError(f"{picture.place}: an icon needs a size")
    (width, height), pad = picture.size, float(picture.values.get("pad", 0))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<use href="#icon-{picture.source.removeprefix(_ICON_PREFIX)}" x="{pad}" y="{pad}" '
            f'width="{width - 2 * pad}" height="{height - 2 * pad}" fill="currentColor"/></svg>')


def prepare(picture: Picture) -> str:
    """The picture's SVG, with its values, classes and icons put in."""
    values = {"colour": _DEFAULT_COLOUR} | picture.values
    if picture.size:
        values |= {"width": picture.size[0], "height": picture.size[1]}

    def substitute(match: re.Match) -> str:
        name, amount, default = match.groups()
        value = values.get(name, default)
        if value is None:
            raise SourceError(f"{picture.place}: {picture.source} needs a value for '{name}'")
        return f"{float(value) + float(amount):g}" if amount else str(value)

    svg = re.sub(r"\$\{(\w+)([-+][\d.]+)?(?::([^}]*))?\}", substitute, read_source(picture))
    symbols = "".join(icon_symbol(name, picture.place) for name in sorted(set(re.findall(r'"#icon-(\w+)"', svg))))
    attributes = f' class="{" ".join(picture.classes)}" color="{values["colour"]}"'
    return re.sub(r"(<svg\b[^>]*)>", lambda root: f"{root[1]}{attributes}>{symbols}", svg, count=1)


def render(picture: Picture, svg: str, cache_folder: Path) -> Path:
    path = cache_folder / f"{hashlib.sha256(f'{_PNG_ENCODING}{picture.size}{svg}'.encode()).hexdigest()}.png"
    if path.exists():
        return path
    size = [f"--width={picture.size[0]}", f"--height={picture.size[1]}"] if picture.size else []
    result = subprocess.run(["rsvg-convert", *size], input=svg.encode(), capture_output=True)
    if result.returncode != 0:
        raise SourceError(f"{picture.place}: {result.stderr.decode().strip()}")
    image = Image.open(io.BytesIO(result.stdout)).convert("RGBA")
    if image.getchannel("A").getextrema() == (0xFF, 0xFF):
        image = image.convert("RGB")
    write_if_changed(path, encode_png(image))
    return path


def png_chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def encode_png(image: Image.Image) -> bytes:
    """The picture with its rows stored as they are, every row with filter type None. The driver decodes such a file
    faster than one whose rows are predicted from their neighbours, the backdrop by about a quarter, and this art, flat
    areas and smooth gradients, compresses as well or better without the prediction."""
    width, height = image.size
    stride = width * len(image.mode)
    pixels = image.tobytes()
    rows = b"".join(_PNG_NO_FILTER + pixels[y * stride:(y + 1) * stride] for y in range(height))
    header = _PNG_HEADER.pack(width, height, _PNG_DEPTH, _PNG_COLOUR_TYPES[image.mode], *_PNG_METHODS)
    data = zlib.compress(rows, zlib.Z_BEST_COMPRESSION)
    return _PNG_SIGNATURE + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def package(files: dict[int, Path]) -> bytes:
    """Pictures that come out the same share their bytes."""
    start = _PACKAGE_HEADER.size + len(files) * _PACKAGE_ENTRY.size
    index, data, places = bytearray(), bytearray(), {}
    for number, path in sorted(files.items()):
        if path not in places:
            places[path] = (start + len(data), path.stat().st_size)
            data += path.read_bytes()
        index += _PACKAGE_ENTRY.pack(number, *places[path])
    return _PACKAGE_HEADER.pack(len(files)) + index + data


def header(pictures: list[Picture]) -> str:
    def value(picture: Picture) -> str:
        return f'0, "{picture.guid}"_guid' if picture.guid else str(picture.id)

    constants = "".join(f"inline constexpr ImageRef k{picture.name}{{{value(picture)}}};\n"
                        for picture in pictures if picture.name)
    return ("// The built-in pictures. Generated from the manifests in resources/art.\n#pragma once\n\n"
            f'#include "foyer/image_provider.h"\n\nnamespace foyer::art {{\n\n{constants}\n}}  // namespace foyer::art\n')


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("art", type=Path)
    parser.add_argument("generated", type=Path, help="gets images.h, and images/ with the volume's list")
    arguments = parser.parse_args()
    folder = arguments.generated / "images"

    pictures = read_manifests(arguments.art)
    with ThreadPoolExecutor() as pool:
        paths = list(pool.map(render, pictures, [prepare(picture) for picture in pictures], itertools.repeat(folder)))
    rendered = list(zip(pictures, paths))

    write_if_changed(folder / "package.bin", package({picture.id: path for picture, path in rendered if picture.id}))
    files = {PACKAGE_GUID: folder / "package.bin"} | {picture.guid: path for picture, path in rendered if picture.guid}
    (folder / "images.list").write_text("".join(f"--file={guid}={path}\n" for guid, path in files.items()))
    write_if_changed(arguments.generated / "images.h", header(pictures))


if __name__ == "__main__":
    run(main)
