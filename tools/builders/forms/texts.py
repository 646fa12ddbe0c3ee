"""The form set's own strings. The source has them in English; a translation maps English texts to its own."""

import re
from pathlib import Path

from .. import hii
from ..files import SourceError
from ..strings import ENGLISH, check_format_arguments, source_lines, unquote

# Below this lie the tokens that the driver knows by number.
_FIRST_FREE_TOKEN = 4096

_TRANSLATION = re.compile(r'("(?:[^"\\]|\\.)*")\s*=\s*(".*")')


class Texts:
    def __init__(self):
        self._texts = {hii.LANGUAGE_NAME_TOKEN: "English"}
        self._shared = {}
        self._next_token = _FIRST_FREE_TOKEN
        self.named = {}

    def token(self, text: str, fixed: int | None = None) -> int:
        """Equal texts share a token, unless its number is fixed."""
        if fixed is None:
            if text not in self._shared:
                self._shared[text] = self._add(text)
            return self._shared[text]
        if fixed >= _FIRST_FREE_TOKEN or self._texts.setdefault(fixed, text) != text:
            raise SourceError(f'"{text}" cannot have the token {fixed}')
        return fixed

    def named_token(self, name: str, text: str) -> int:
        """A token of its own, for a text that changes at run time."""
        if name not in self.named:
            self.named[name] = self._add(text)
        return self.named[name]

    def packages(self, folder: Path) -> list[bytes]:
        """English, and a package for each <language>.txt. What a file leaves out, such as numbers, stays as it is."""
        packages = [hii.string_package(ENGLISH, self._texts)]
        for path in sorted(folder.glob("*.txt")):
            translation = self._read_translation(path)
            texts = {token: translation.get(text, text) for token, text in self._texts.items()}
            packages.append(hii.string_package(path.stem, texts))
        return packages

    def _add(self, text: str) -> int:
        token, self._next_token = self._next_token, self._next_token + 1
        self._texts[token] = text
        return token

    def _read_translation(self, path: Path) -> dict[str, str]:
        known = set(self._texts.values())
        translation = {}
        for place, line in source_lines(path):
            match = _TRANSLATION.fullmatch(line)
            if not match:
                raise SourceError(f'{place}: expected "English" = "translation"')
            english, translated = (unquote(quoted, place) for quoted in match.groups())
            if english not in known:
                raise SourceError(f"{place}: the forms have no such text")
            check_format_arguments(translated, english, place)
            translation[english] = translated
        return translation
