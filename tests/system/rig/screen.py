"""Reading text off a screenshot. It serves for titles and messages; values are judged by the variable store."""

import csv
import difflib
import io
import os
import re
import subprocess
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageFilter, ImageOps

Box = tuple[int, int, int, int]  # left, top, right, bottom

_ZOOM = 2
_STROKE_REACH = 9  # pixels: a square this wide around a letter's stroke also holds the paper beside it
_RULE_DOUBLINGS = 5  # a run of ink 2**5 pixels long, straight across or down, is a frame's rule and not a letter
_LOOKALIKES = str.maketrans("0|1i!", "ollll")
_LONG_TEXT = 12
_CLOSE_ENOUGH = 0.9


@dataclass
class Word:
    text: str
    box: Box


def _plain(text: str) -> str:
    """Without what recognition gets wrong most: case, spaces, punctuation, and letters that look alike."""
    return re.sub(r"\W", "", text.lower().rstrip("!").translate(_LOOKALIKES))


def _matches(wanted: str, seen: str) -> bool:
    if len(wanted) < _LONG_TEXT or re.findall(r"\d", wanted) != re.findall(r"\d", seen):
        return wanted == seen
    return difflib.SequenceMatcher(None, wanted, seen).ratio() >= _CLOSE_ENOUGH


def _rules(ink: Image.Image, dx: int, dy: int) -> Image.Image:
    """The long straight runs of ink in one direction: an opening of the picture with a line."""
    runs = ink
    for doubling in range(_RULE_DOUBLINGS):
        runs = ImageChops.darker(runs, ImageChops.offset(runs, dx << doubling, dy << doubling))
    for doubling in range(_RULE_DOUBLINGS):
        runs = ImageChops.lighter(runs, ImageChops.offset(runs, -dx << doubling, -dy << doubling))
    return runs


def _letters(image: Image.Image) -> Image.Image:
    """Light letters on black. Recognition reads neither text on a coloured box nor text that a frame encloses."""
    red, green, blue = image.convert("RGB").split()
    brightness = ImageChops.lighter(ImageChops.lighter(red, green), blue)  # coloured text reads as white
    ink = ImageChops.subtract(brightness, brightness.filter(ImageFilter.MinFilter(_STROKE_REACH)))
    return ImageChops.subtract(ImageChops.subtract(ink, _rules(ink, 1, 0)), _rules(ink, 0, 1))


class ScreenText:
    def __init__(self, image: Image.Image, area: Box | None = None):
        area = area or (0, 0, *image.size)
        ink = ImageOps.invert(_letters(image.crop(area)))
        picture = io.BytesIO()
        ink.resize((ink.width * _ZOOM, ink.height * _ZOOM), Image.BICUBIC).save(picture, "PPM")
        table = subprocess.run(["tesseract", "-", "-", "--psm", "11", "--dpi", "200", "tsv"], input=picture.getvalue(),
                               env={**os.environ, "OMP_THREAD_LIMIT": "1"}, capture_output=True, check=True).stdout
        self.words = []
        for row in csv.DictReader(table.decode().splitlines(), delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["text"] and _plain(row["text"]):
                left, top, width, height = (int(row[key]) // _ZOOM for key in ("left", "top", "width", "height"))
                left, top = left + area[0], top + area[1]
                self.words.append(Word(row["text"], (left, top, left + width, top + height)))

    def __str__(self) -> str:
        return " ".join(word.text for word in self.words)

    def __contains__(self, text: str) -> bool:
        return self.find(text) is not None

    def find(self, text: str) -> tuple[int, int] | None:
        """The middle of the run of words that reads as `text`; an exact reading goes before a close one."""
        wanted = _plain(text)
        for same in (str.__eq__, _matches):
            for first in range(len(self.words)):
                seen = ""
                for last in range(first, min(len(self.words), first + len(text.split()) + 2)):
                    seen += _plain(self.words[last].text)
                    if same(wanted, seen):
                        start, end = self.words[first].box, self.words[last].box
                        return (start[0] + end[2]) // 2, (start[1] + end[3]) // 2
        return None
