"""The driver's start on real firmware."""

import shutil
import subprocess

from rig import ROOT

# It has no cable. Its drivers add form sets whose variables a save has to route to them.
NETWORK_CARD = ["-device", "virtio-net-pci,romfile="]


def test_the_driver_is_dispatched_and_registers_its_strings(vm):
    vm.start(probe="driver_client").wait_for_log("probe ended, status 0")
    assert "the form browser is the driver's" in vm.log
    assert "text 'Exit Without Saving'" in vm.log


def test_a_saved_value_is_there_after_a_reboot_and_after_the_power_is_cut(vm):
    saved = r"probe: timeout (\d+), saved with status 0$"

    def start():
        # Halted, the machine is not writing to its flash when the reset comes.
        vm.start("without=handshake", probe="engine_start", qemu=NETWORK_CARD).wait_for_log("board: halted")

    start()
    first = int(vm.wait_for_log(saved)[1])
    assert "text 'Exit Without Saving', 19 columns, 152 pixels" in vm.log
    assert "user defaults saved with status 0\n" in vm.log
    assert vm.wait_for_log(r"probe: defaults saved with status (\w+)")[1] == "0"
    vm.reboot()
    assert int(vm.wait_for_log(saved)[1]) == first + 1
    vm.wait_for_log("board: halted")
    vm.stop()
    start()
    assert int(vm.wait_for_log(saved)[1]) == first + 2


def test_an_independent_parser_accepts_the_volume(tmp_path):
    volume = shutil.copy(ROOT / "build/firmware/foyer.fv", tmp_path)
    run = subprocess.run(["UEFIExtract", volume, "report"], capture_output=True, text=True, check=True)
    # The tool takes its input for a whole flash part, which would also hold the reset vector in a "Volume Top File".
    assert [line for line in (run.stdout + run.stderr).splitlines() if "Volume Top File" not in line] == []
    report = (tmp_path / "foyer.fv.report.txt").read_text()
    assert "PE32 image" in report and "Freeform subtype GUID" in report
