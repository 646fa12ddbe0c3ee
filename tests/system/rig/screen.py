"""Reading text off a screenshot. It serves for titles and messages; values are judged by the variable store."""

import csv
import difflib
import io
import os
import re
import subprocess
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageOps

Box = tuple[int, int, int, int]  # left, top, right, bottom

_ZOOM = 2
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


class ScreenText:
    def __init__(self, image: Image.Image, area: Box | None = None):
        area = area or (0, 0, *image.size)
        red, green, blue = image.crop(area).convert("RGB").split()
        ink = ImageOps.invert(ImageChops.lighter(ImageChops.lighter(red, green), blue))  # coloured text reads as white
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
