"""One virtual machine, worked as a person would: keys, pointer and screen. Every wait is for a condition."""

import re
import shutil
import subprocess
import tempfile
import time
from collections.abc import Callable, Sequence
from pathlib import Path

from builders.drive import Drive
from PIL import Image

from . import PROBES, ROOT
from .qmp import Qmp
from .screen import Box, ScreenText
from .variable_store import VariableStore

PATIENCE_SECONDS = 120
_POLL_SECONDS = 0.03
_SETTLE_SECONDS = 0.5
_STILL_PIXELS = 3  # the reading of a word that stands still may move by a pixel or two
_TABLET_RANGE = 0x7FFF
_POWER_ON = "board: power on"
_KEY_TAKEN = "input: key"
_POINTER_TAKEN = "input: pointer"
_EXCEPTION = "Exception Type"

_KEY_NAMES = {"enter": "ret", "escape": "esc", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn"}
_PLAIN_KEYS = {" ": "spc", "-": "minus", "=": "equal", ".": "dot", ",": "comma", "/": "slash", "\\": "backslash",
               ";": "semicolon", "'": "apostrophe", "[": "bracket_left", "]": "bracket_right"}
_SHIFTED = dict(zip('!@#$%^&*()_+:"<>?|', "1234567890-=;',./\\"))


def _key_codes(key: str) -> list[str]:
    """QEMU's names for a character, for a key's name, or for a chord such as "ctrl-alt-delete"."""
    if len(key) > 1:
        return [_KEY_NAMES.get(name, name) for name in key.lower().split("-")]
    plain = _SHIFTED.get(key, key.lower())
    return ["shift"] * (plain != key) + [_PLAIN_KEYS.get(plain, plain)]


class Machine:
    def __init__(self, folder: Path):
        self.folder = folder
        self.store = VariableStore(folder / "vars.fd")
        self._process = None
        self._log_start = 0
        self._socket_folder = None

    def drive(self, name: str, files: dict[str, bytes] | None = None, **options) -> Drive:
        return Drive.create(self.folder / f"{name}.img", files, **options)

    def start(self, options: str = "", *, usb: Sequence[Drive] = (), disks: Sequence[Drive] = (),
              probe: str | None = None, qemu: Sequence[str] = (), wrapper: Sequence[str] = ()):
        """Powers on with the board's `options` (board/options.h) and a probe of probes/, and waits for the board."""
        self.stop()
        self._socket_folder = Path(tempfile.mkdtemp(prefix="foyer-"))  # a socket's path must be short
        command = [*wrapper, ROOT / "tools/vm", "--state", self.folder, "--qmp", self._socket_folder / "qmp"]
        command += [f"--usb={drive.path}" for drive in usb] + [f"--disk={drive.path}" for drive in disks]
        command += ["--", "-append", f"trace-input {options}", "-serial", f"file:{self.folder / 'serial.log'}", *qemu]
        if probe:
            volume = PROBES / f"{probe}.fv"
            name, file = ("test.fv", volume) if volume.exists() else ("probe.efi", PROBES / f"{probe}.efi")
            assert file.exists(), f"the probe {probe} is not built: make firmware builds it"
            command += ["-fw_cfg", f"name=opt/foyer/{name},file={file}"]
        for log in ("debug.log", "serial.log"):
            (self.folder / log).write_bytes(b"")
        self._log_start = 0
        self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL)
        self.qmp = self.wait_until(self._connect, "QEMU's socket")
        self.wait_for_log(_POWER_ON)
        return self

    def stop(self) -> None:
        """Cuts the power. The variable store and the drives keep what was written."""
        if self.running:
            self._process.terminate()
            self._process.wait()
        if self._socket_folder:
            shutil.rmtree(self._socket_folder)
        self._process = self._socket_folder = None

    @property
    def running(self) -> bool:
        return self._process is not None and self._process.poll() is None

    def reboot(self) -> None:
        """Presses the reset button."""
        self.qmp("system_reset")
        self.wait_for_reset()

    def wait_for_reset(self) -> None:
        """Waits for the next power-on, at which `log` then begins."""
        self._log_start += self.wait_for_log(f"(?s){_POWER_ON}.*?(?={_POWER_ON})").end()

    def wait_until(self, condition: Callable, what: str | Callable[[], str] = "a condition",
                   seconds: float = PATIENCE_SECONDS):
        """Returns the condition's first true value. A hang, a CPU exception or QEMU's end fails the test."""
        deadline = time.monotonic() + seconds
        while not (result := condition()):
            self.check_health()
            assert time.monotonic() < deadline, f"timed out waiting for {what() if callable(what) else what}"
            time.sleep(_POLL_SECONDS)
        return result

    def check_health(self) -> None:
        serial = (self.folder / "serial.log").read_text(errors="replace")
        assert _EXCEPTION not in serial, "CPU exception:\n" + serial[serial.index(_EXCEPTION):]
        assert "BdsDxe:" not in serial, "the board did not start, or it returned to the platform"
        assert self.running, "QEMU has ended"

    @property
    def log(self) -> str:
        return (self.folder / "debug.log").read_text(encoding="latin-1")[self._log_start:]

    def wait_for_log(self, pattern: str, **patience) -> re.Match:
        """Searches the whole lines of the log."""
        return self.wait_until(lambda: re.search(pattern, "".join(self.log.rpartition("\n")[:2]), re.MULTILINE),
                               f"{pattern!r} in the log", **patience)

    def traced_variable(self, name: str) -> bytes | None:
        """What was last written to a variable, volatile or not. The board needs the option "trace-variables"."""
        writes = re.findall(rf"^variable {re.escape(name)}=(\w*)\n", self.log, re.MULTILINE)
        return bytes.fromhex(writes[-1]) if writes else None

    def screenshot(self, name: str | None = None) -> Image.Image:
        """With a name, it is also kept as a PNG file in the test's folder."""
        file = self.folder / "screen.ppm"
        self.qmp("screendump", filename=str(file))
        image = Image.open(file).copy()
        file.unlink()
        if name:
            image.save(self.folder / f"{name}.png")
        return image

    def read_screen(self, area: Box | None = None) -> ScreenText:
        return ScreenText(self.screenshot(), area)

    def wait_for_text(self, text: str, area: Box | None = None, **patience) -> tuple[int, int]:
        """Returns where the text stands."""
        return self._wait_for_reading(lambda reading: reading.find(text), repr(text), area, **patience)

    def wait_for_text_before_reset(self, text: str, area: Box | None = None) -> Image.Image:
        """For a screen that stands only until the machine resets itself, which on a loaded host may be too short for
        reading it as it stands: keeps each different picture up to the next power-on, at which `log` then begins, and
        returns the last that shows the text."""
        pictures = []

        def reset_seen():
            picture = self.screenshot()
            if not pictures or picture.tobytes() != pictures[-1].tobytes():
                pictures.append(picture)
            return re.search(f"(?s){_POWER_ON}.*?(?={_POWER_ON})", self.log)

        self._log_start += self.wait_until(reset_seen, "the reset").end()
        shown = next((picture for picture in reversed(pictures) if text in ScreenText(picture, area)), None)
        assert shown, f"{text!r} was not on the screen before the reset"
        return shown

    def press_and_settle(self, key: str, *areas: Box) -> None:
        """Presses a key whose answer the test reads next: waits for the areas to change and then to stand still."""
        before = self._pictures_of(areas)
        self.press(key)
        self.wait_until(lambda: self._pictures_of(areas) != before, f"{key} to change the screen")
        self.wait_until_still(*areas)

    def wait_until_still(self, *areas: Box, seconds: float = _SETTLE_SECONDS) -> None:
        """Until the areas have not changed for a while, as when a page has slid in a frame at a time."""
        since = {}

        def still():
            now = self._pictures_of(areas)
            if since.get("pictures") != now:
                since.update(pictures=now, time=time.monotonic())
            return time.monotonic() - since["time"] >= seconds

        self.wait_until(still, "the screen to stand still")

    def wait_until_text_is_gone(self, text: str, area: Box | None = None) -> None:
        self._wait_for_reading(lambda reading: text not in reading, f"{text!r} to go", area)

    def press(self, *keys: str, wait: bool = True) -> None:
        """Waits for the driver to take each key, since it drops those that queue up. Not so for a loader's keys."""
        for key in keys:
            codes = [{"type": "qcode", "data": code} for code in _key_codes(key)]
            strokes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
            self._send([{"type": "key", "data": {"key": code, "down": down}} for code, down in strokes],
                       _KEY_TAKEN if wait else None)

    def type(self, text: str) -> None:
        self.press(*text)

    def move(self, x: int, y: int) -> None:
        size = self.screenshot().size
        self._send([{"type": "abs", "data": {"axis": axis, "value": round((place + 0.5) * _TABLET_RANGE / extent)}}
                    for axis, place, extent in zip("xy", (x, y), size)], _POINTER_TAKEN)

    def button(self, down: bool, button: str = "left") -> None:
        silent = button.startswith("wheel") and not down  # a wheel only turns; it is never released
        self._send([{"type": "btn", "data": {"down": down, "button": button}}], None if silent else _POINTER_TAKEN)

    def click(self, x: int, y: int, button: str = "left") -> None:
        """The buttons are "left", "right", "middle", "wheel-up" and "wheel-down"."""
        self.move(x, y)
        self.button(True, button)
        self.button(False, button)

    def click_text(self, text: str, area: Box | None = None) -> None:
        """Clicks the text once it stands still: a page that slides in moves its rows between two screenshots."""
        place = {}

        def found_twice_in_one_place():
            seen, last = self.wait_for_text(text, area), place.get("last")
            place["last"] = seen
            return last is not None and all(abs(a - b) <= _STILL_PIXELS for a, b in zip(seen, last))

        self.wait_until(found_twice_in_one_place, f"{text!r} to stand still")
        self.click(*place["last"])

    def drag(self, start: tuple[int, int], end: tuple[int, int], steps: int = 8) -> None:
        self.move(*start)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(*(a + (b - a) * step // steps for a, b in zip(start, end)))
        self.button(False)

    def _send(self, events: list[dict], receipt: str | None) -> None:
        seen = len(self.log)
        self.qmp("input-send-event", events=events)
        if receipt:
            self.wait_until(lambda: receipt in self.log[seen:] or _POWER_ON in self.log[seen:], f"{receipt!r} in the log")

    def _pictures_of(self, areas: Sequence[Box]) -> bytes:
        screen = self.screenshot()
        return b"".join(screen.crop(area).tobytes() for area in areas)

    def _connect(self) -> Qmp | None:
        try:
            return Qmp(self._socket_folder / "qmp")
        except (FileNotFoundError, ConnectionRefusedError):
            return None

    def _wait_for_reading(self, test: Callable, what: str, area: Box | None, **patience):
        pixels = reading = None

        def read_if_changed():
            nonlocal pixels, reading
            image = self.screenshot()
            if pixels != (pixels := (image.crop(area) if area else image).tobytes()):
                reading = ScreenText(image, area)
            return test(reading)

        return self.wait_until(read_if_changed, lambda: f"{what}; the screen reads: {reading}", **patience)
