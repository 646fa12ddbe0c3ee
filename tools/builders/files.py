"""What every builder needs: reporting a fault in its source, and writing its outputs."""

import sys
from collections.abc import Callable
from pathlib import Path


class SourceError(Exception):
    """A mistake in what the builder was given, worded for the person who made it."""


def write_if_changed(path: Path, content: bytes | str) -> None:
    """Leaves an up-to-date file untouched, so that nothing that depends on it is rebuilt."""
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def run(main: Callable[[], None]) -> None:
    try:
        main()
    except SourceError as error:
        sys.exit(f"error: {error}")
