"""`make bench`: the figures of the built system in QEMU, with their targets, lower being better.

The virtual board does the timing (its word "bench"): from the input that it hands the driver to the driver's last
Blt, in frames, a frame being one full-screen layer blended and one full-screen Blt at 1024x768, timed in the same
boot. The figures go to build/bench.json as {name: {"value": v, "target": t}}.
"""

import argparse
import json
import lzma
import os
import re
import shutil
import statistics
import struct
import sys
from dataclasses import dataclass

from PIL import ImageChops

from rig import FIRMWARE, ROOT, network
from rig.boot_options import logging_loader
from rig.machine import Machine
from test_internet_update import NETWORK_ROM_POLICY, STACK_GUID, UEFI_ONLY

FOLDER = ROOT / "build/bench"
RESULTS = ROOT / "build/bench.json"

TARGETS = {
    "cursor_move": (0.1, "pointer move to screen, frames"),
    "focus_move": (0.5, "Down on a form page, with its help, frames"),
    "animation_step": (1, "one step of a page slide, frames"),
    "tab_first_show": (6, "the slowest tab, first time, to its first frame"),
    "setup_entry": (40, "Delete to the complete simplified page, frames"),
    "boot_overhead": (0.05, "driver load and hand-shake with timeout 0, against the platform's time to the board"),
    "form_scaling": (11, "parse and show 2,000 questions, against 200"),
    "download": (1.2, "8 MiB through our HTTP client, against a bare TCP receive loop"),
    "volume_kib": (2048, "the driver's volume with fonts and art, after LZMA, KiB"),
    "peak_pool_mib": (48, "pool at 1024x768, after visiting every page, MiB"),
    "pool_growth_kib": (64, "pool growth over 200 further page switches and dialogs, KiB"),
    "peak_stack_kib": (64, "deepest stack on the same walk, KiB"),
}

# In the order of the tab bar, from the first that the advanced view shows.
TABS = ("Main", "Tuning", "Advanced", "Monitor", "Boot", "Tool", "Exit", "My Favorites")
# The others have rows whose Enter starts something that leaves setup or the machine.
WALKED_TABS = ("Main", "Tuning", "Advanced", "Monitor", "Boot")
ADVANCED_VIEW = "ADVANCED MODE"
LEAVE_QUESTION = "Quit without saving?"
MOST_ROWS = 60
SAMPLES = 7
SCALED_QUESTIONS = (200, 2000)
SWITCHES = 200  # a switch and a dialog each time, in whole rounds of the tabs
DOWNLOADED = 8 * 1024 * 1024
DOWNLOAD_PATH = "/bench/download.bin"
STATION = "10.0.0.100"  # a fixed address on the test's network, outside its DHCP range
# A dialog or a page covers more of the screen than this; a value or the clock that changes, less.
CHANGED_PIXELS = 20_000
KIB, MIB = 1024, 1024 * 1024


@dataclass
class Answer:
    ticks: int
    first: int
    steps: int
    step: int
    slowest: int
    pool: int
    peak: int
    stack: int


class Bench:
    """A machine with the board's bench meter on, driven one input at a time: each waits for its answer."""

    def __init__(self, name: str):
        folder = FOLDER / name
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        self.vm = Machine(folder)

    def answers(self) -> list[Answer]:
        pattern = (r"^bench: answer ticks=(\d+) first=(\d+) blts=\d+ steps=(\d+) step=(\d+) slowest=(\d+) "
                   r"pool=(\d+) peak=(\d+) stack=(\d+)$")
        return [Answer(*map(int, found)) for found in re.findall(pattern, self.vm.log, re.MULTILINE)]

    def answer(self, send) -> Answer:
        count = len(self.answers())
        send()
        self.vm.wait_until(lambda: len(self.answers()) > count, "the board's word on the answer")
        return self.answers()[count]

    def press(self, key: str) -> Answer:
        return self.answer(lambda: self.vm.press(key))

    def move(self, x: int, y: int) -> Answer:
        return self.answer(lambda: self.vm.move(x, y))

    def frame_ticks(self) -> int:
        found = self.vm.wait_for_log(r"^bench: frame blend=(\d+) blt=(\d+)")
        return int(found[1]) + int(found[2])

    def differs(self, before, after) -> bool:
        changed = ImageChops.difference(before.convert("RGB"), after.convert("RGB")).convert("L").point(bool)
        return sum(changed.getdata()) > CHANGED_PIXELS


def boot_overhead() -> float:
    bench = Bench("boot")
    vm = bench.vm
    vm.start("without=handshake").wait_for_log("board: halted")  # the board seeds the variables
    vm.stop()
    vm.store.set("BootTimeout", struct.pack("<H", 0))
    disk = vm.drive("disk", logging_loader())
    vm.start("bench", disks=[disk])
    found = vm.wait_for_log(r"^bench: boot board=(\d+) driver=(\d+) load=(\d+)$")
    vm.stop()
    board, driver, load = map(int, found.groups())
    print(f"boot: the driver's load and entry {load / board:.3f}, the hand-shake {(driver - load) / board:.3f}")
    return driver / board


def download() -> float:
    """The same file through the driver's HTTP client and through a bare TCP receive loop, from a server on a network
    of the bench's own, in the same boot: the probe takes the fastest of a few rounds of each."""
    bench = Bench("download")
    vm = bench.vm
    vm.start("without=handshake").wait_for_log("board: halted")  # the board seeds the variables
    vm.stop()
    vm.store.set("NetworkStackVar", b"\x01" + bytes(7), STACK_GUID, 7)
    setup = bytearray(vm.store.get("Setup"))
    setup[NETWORK_ROM_POLICY] = UEFI_ONLY
    vm.store.set("Setup", bytes(setup))
    net = network.Network(vm.folder, dhcp=False)
    try:
        net.publish(DOWNLOAD_PATH, os.urandom(DOWNLOADED))
        vm.start(f"station={STATION} server={network.SERVER} path={DOWNLOAD_PATH}", probe="download_speed",
                 qemu=network.QEMU_CARD, wrapper=net.wrapper)
        found = vm.wait_for_log(r"^probe: download (failed \w+|bytes=(\d+) http=(\d+) tcp=(\d+) received=(\d+))$",
                                seconds=600)
    finally:
        vm.stop()
        net.close()
    assert found[2], f"the probe's download {found[1]}"
    body, http, tcp, received = map(int, found.groups()[1:])
    assert body == DOWNLOADED and received > DOWNLOADED, f"{body} bytes through HTTP, {received} through TCP"
    print(f"download: HTTP {http} ticks, bare TCP {tcp} ticks")
    return http / tcp


def walk_rows(bench: Bench) -> None:
    """Enter on each row of the tab: a sub-page, a list or an editor that opens is closed with Escape. Where the row
    opened nothing, Escape would ask whether to leave setup, and a second one stays. The walk ends where Down moves
    nothing, or wraps."""
    vm = bench.vm
    start = vm.screenshot()
    for _ in range(MOST_ROWS):
        here = vm.screenshot()
        bench.press("enter")
        if bench.differs(here, vm.screenshot()):
            bench.press("escape")
            if bench.differs(here, vm.screenshot()) and LEAVE_QUESTION in vm.read_screen():
                bench.press("escape")
        back = vm.screenshot()
        bench.press("down")
        moved = vm.screenshot()
        if not bench.differs(back, moved) or not bench.differs(start, moved):
            return


def check_advanced_view(vm, where: str) -> None:
    if ADVANCED_VIEW not in vm.read_screen():
        vm.screenshot("lost")
        raise AssertionError(f"{where} left the advanced view: see lost.png")


def setup_walk(figures: dict) -> None:
    bench = Bench("setup")
    vm = bench.vm
    vm.start("bench")
    vm.wait_for_log("boot: waiting for a key")
    entry = bench.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.screenshot("simplified")
    frame = bench.frame_ticks()
    figures["setup_entry"] = entry.ticks / frame

    bench.press("f7")
    vm.wait_for_text("System Language")
    focus = [bench.press("down").ticks for _ in range(SAMPLES)]
    figures["focus_move"] = statistics.median(focus) / frame
    cursor = [bench.move(200 + 37 * sample, 300 + 11 * sample).ticks for sample in range(SAMPLES)]
    figures["cursor_move"] = statistics.median(cursor) / frame

    # Each tab, the first time, and the slide that brings it in.
    first_shows, slides = {}, []
    for tab in TABS[1:]:
        shown = bench.press("right")
        vm.screenshot(f"tab_{tab.lower().replace(' ', '_')}")
        first_shows[tab] = shown.first / frame
        if shown.steps > 1:
            slides.append(shown.slowest)
    print("first show of each tab, frames:", ", ".join(f"{tab} {value:.2f}" for tab, value in first_shows.items()))
    figures["tab_first_show"] = max(first_shows.values())
    figures["animation_step"] = statistics.median(slides) / frame

    for tab in TABS:
        bench.press("right")
        if tab in WALKED_TABS:
            walk_rows(bench)
            check_advanced_view(vm, f"the walk of the {tab} tab")
    walked = bench.answers()[-1]
    figures["peak_pool_mib"] = walked.peak / MIB
    figures["peak_stack_kib"] = walked.stack / KIB

    # Page switches and dialogs, after which nothing should be left over: a tab, and the question on leaving. The
    # pool is compared on the same tab, once each tab has been shown since the walk.
    def switch_and_ask():
        bench.press("right")
        bench.press("escape")
        return bench.press("escape")

    before = [switch_and_ask() for _ in TABS][-1]
    rounds = -(-SWITCHES // 2 // len(TABS))
    after = [switch_and_ask() for _ in range(rounds * len(TABS))][-1]
    figures["pool_growth_kib"] = (after.pool - before.pool) / KIB
    check_advanced_view(vm, "the page switches")
    vm.screenshot("last")
    vm.stop()


def form_scaling() -> float:
    """Another driver's page of 2,000 questions against one of 200: from the form set handed to the browser to the
    page on the screen."""
    ticks = {}
    for count in SCALED_QUESTIONS:
        bench = Bench(f"questions_{count}")
        bench.vm.start(f"bench questions={count}", probe="many_questions")
        bench.vm.wait_until(bench.answers, "the page of questions")
        bench.vm.wait_for_text("Setting 1")
        bench.vm.screenshot("questions")
        ticks[count] = bench.answers()[0].ticks
        bench.vm.stop()
    return ticks[SCALED_QUESTIONS[1]] / ticks[SCALED_QUESTIONS[0]]


def volume_kib() -> float:
    volume = (FIRMWARE / "foyer.fv").read_bytes()
    return len(lzma.compress(volume, format=lzma.FORMAT_ALONE, preset=9)) / KIB


def show(figures: dict) -> None:
    print(f"{'figure':<18}{'value':>10}{'target':>10}  what")
    for name, (target, what) in TARGETS.items():
        value = figures.get(name)
        shown = "not run" if value is None else f"{value:.3f}"
        mark = "" if value is None or value <= target else "  MISSED"
        print(f"{name:<18}{shown:>10}{target:>10}  {what}{mark}")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("figures", nargs="*", help="only these groups: volume, boot, forms, download, setup")
    chosen = parser.parse_args().figures
    runs = {"volume": lambda figures: figures.update(volume_kib=volume_kib()),
            "boot": lambda figures: figures.update(boot_overhead=boot_overhead()),
            "forms": lambda figures: figures.update(form_scaling=form_scaling()),
            "download": lambda figures: figures.update(download=download()),
            "setup": setup_walk}
    figures = {}
    for name, run in runs.items():
        if not chosen or name in chosen:
            run(figures)
    RESULTS.write_text(json.dumps({name: {"value": round(value, 4), "target": TARGETS[name][0]}
                                   for name, value in figures.items()}, indent=2) + "\n")
    show(figures)
    sys.exit(0)


if __name__ == "__main__":
    main()
