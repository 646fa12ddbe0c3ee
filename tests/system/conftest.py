"""Each test gets a machine of its own, whose store, log and screenshots stay in build/system/<test>/."""

import re
import shutil

import pytest

pytest.register_assert_rewrite("rig")

from rig import ROOT  # noqa: E402
from rig.machine import Machine  # noqa: E402


_LOG_TAIL_LINES = 25
_TERMINAL_CONTROL = re.compile(r"\x1b\[[0-9;=?]*[A-Za-z]")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps each phase's report on the test, so that the fixture knows whether the test failed."""
    report = (yield).get_result()
    setattr(item, f"report_{report.when}", report)


def _tail(file):
    text = _TERMINAL_CONTROL.sub("", file.read_text(encoding="latin-1")) if file.exists() else ""
    lines = [line for line in text.splitlines() if line.strip()]
    return "\n".join(lines[-_LOG_TAIL_LINES:])


@pytest.fixture
def vm(request):
    """A machine that is still off, so that the test can seed its variables and make its drives."""
    folder = ROOT / "build/system" / re.sub(r"\W+", "_", request.node.name).strip("_")
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    machine = Machine(folder)
    try:
        yield machine
        if machine.running:
            machine.screenshot("last")
            machine.check_health()
    finally:
        machine.stop()
        print(f"Screenshots and logs: {folder}")
        if getattr(request.node, "report_call", None) and request.node.report_call.failed:
            for log in ("debug.log", "serial.log"):  # what a CI run shows of a machine that is gone
                print(f"--- the end of {log}:\n{_tail(folder / log)}")
