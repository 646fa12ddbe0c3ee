"""Each test gets a machine of its own, whose store, log and screenshots stay in build/system/<test>/."""

import re
import shutil

import pytest

pytest.register_assert_rewrite("rig")

from rig import ROOT  # noqa: E402
from rig.machine import Machine  # noqa: E402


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
