"""The simplified page on the virtual board: its readings, its fans, and F7 to the advanced view and back."""

import sys

from rig import ROOT
from rig.boot_options import file_path, load_option, logging_loader, order
from test_setup import HELP, TABS, WAITING, power_on, setting

sys.path.insert(0, str(ROOT / "board"))
from forms.variables import overclock, setup  # noqa: E402

TEMPERATURE = (298, 84, 498, 206)
TIMING_VALUES = (430, 180, 500, 380)  # the read-outs, between the prompts and the settings
PORT_LINES = [(383, 241 + 19 * port, 724, 262 + 19 * port) for port in range(7)]  # SATA6G_1 to SATA6G_6, M.2
OUT_OF_THE_WAY = (1010, 750)  # a place for the pointer where it covers no text
# The processor's own SATA controller, behind its bridge at 8.2 as on the board's processors: a drive on its first
# channel, which leads to SATA6G_5, and one on its second, which the M.2 socket takes.
PROCESSOR_SATA_DRIVES = [("KRG SATA SSD 500", 500107862016), ("KRG M.2 SSD", 250059350016)]
FAN_SPEEDS = [(184, 477 + 40 * fan, 358, 511 + 40 * fan) for fan in range(5)]  # CPU FAN first
MONITOR = (844, 80, 1024, 688)  # the advanced view's side panel


def processor_sata(vm) -> list[str]:
    arguments = ["-device", "pcie-root-port,id=gpp0,bus=pcie.0,addr=08.0,multifunction=on,chassis=8",
                 "-device", "pcie-root-port,id=gpp2,bus=pcie.0,addr=08.2,chassis=9",
                 "-device", "ich9-ahci,id=processor-sata,bus=gpp2,addr=00.0"]
    for port, (model, size) in enumerate(PROCESSOR_SATA_DRIVES):
        image = vm.folder / f"sata{port}.img"
        with open(image, "wb") as empty:
            empty.truncate(size)  # sparse: the page reads only what the drive says of itself
        arguments += ["-drive", f"if=none,format=raw,id=sata{port},file={image}",
                      "-device", f"ide-hd,drive=sata{port},bus=processor-sata.{port},model={model}"]
    return arguments


def red_share(vm, place: tuple[int, int], reach: int = 30) -> float:
    """How much of the ink of the text around a place is red rather than white or grey."""
    x, y = place
    pixels = vm.screenshot().convert("RGB").crop((x - reach, y - 8, x + reach, y + 8)).getdata()
    ink = [(r, g, b) for r, g, b in pixels if max(r, g, b) > 120]
    return sum(r > 2 * max(g, b) for r, g, b in ink) / max(len(ink), 1)


def test_delete_opens_the_simplified_page_with_live_readings(vm):
    power_on(vm, "rail-3v3=2900 fans=1,2,4")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    for text in ("DRAM Status", "SATA Information", "FAN Profile", "Boot Priority", "Normal"):
        vm.wait_for_text(text)
    # The third header's fan is stopped, and the fourth's turns.
    vm.wait_for_text("N/A", FAN_SPEEDS[2])
    vm.wait_for_text("RPM", FAN_SPEEDS[3])
    first = vm.screenshot("simplified_page")
    vm.wait_until(lambda: vm.screenshot().crop(TEMPERATURE) != first.crop(TEMPERATURE))

    vm.press("f7")
    vm.wait_for_text("Hardware Monitor")
    # 2.9 V is too low for the 3.3 V rail: it is shown in red, beside a 5 V rail that is not.
    assert red_share(vm, vm.wait_for_text("2.900 V", MONITOR)) > 0.8
    assert red_share(vm, vm.wait_for_text("5.040 V", MONITOR)) < 0.1
    vm.screenshot("advanced_with_monitor")
    vm.press("f7")
    vm.wait_for_text("Jyx System Tuning")


def test_escape_on_the_simplified_page_leaves_it_as_it_is(vm):
    power_on(vm)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("esc")
    # F7 works on the page alone, not behind a box: the advanced view comes only if Escape opened nothing.
    vm.press("f7")
    vm.wait_for_text("Hardware Monitor")
    assert "Quit without saving?" not in vm.read_screen()


def test_the_drives_stand_on_the_connectors_that_they_are_plugged_into(vm):
    power_on(vm, qemu=processor_sata(vm))
    vm.press("del")
    vm.wait_for_text("SATA Information")
    vm.move(*OUT_OF_THE_WAY)
    for port, text in ((4, "KRG SATA SSD 500 (500.1GB)"), (5, "N/A"), (6, "KRG M.2 SSD (250.0GB)")):
        vm.wait_for_text(text, PORT_LINES[port])
    vm.screenshot("storage_ports")


def test_the_advanced_view_shows_the_timings_that_the_memory_controller_uses(vm):
    power_on(vm, "channels=a")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.click_text("Tuning", TABS)
    vm.click_text("DRAM Timing Control")
    vm.wait_for_text("CAS# Latency (tCL)")
    # The controller's own values stand beside the settings: 16-18-18-38 on the populated channel.
    for value in ("16", "18", "38"):
        vm.wait_for_text(value, TIMING_VALUES)
    vm.screenshot("memory_timings")


def test_without_the_readout_drivers_both_pages_still_work(vm):
    power_on(vm, "without=readouts")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    for text in ("DRAM Status", "FAN Profile", "N/A"):
        vm.wait_for_text(text)
    vm.screenshot("simplified_without_readouts")
    vm.press("f7")
    vm.wait_for_text("Hardware Monitor")
    vm.press("f7")
    vm.wait_for_text("Jyx System Tuning")


MODE_NAME = (808, 250, 936, 282)  # in the tuning panel, between its arrows


def choose_optimal_mode(vm) -> None:
    power_on(vm)
    vm.press("del")
    vm.click_text("Normal", MODE_NAME)  # the name, as its arrow on the right, goes on to the next mode
    vm.move(0, 0)
    vm.wait_for_text("Vorn Optimal", MODE_NAME)


def switch_on_the_tuning_tab(vm, prompt: str, state: str, help_text: str) -> None:
    """From the simplified page to the Tuning tab, where the switch of the prompt is set, and back."""
    vm.press("f7")
    vm.click_text("Tuning", TABS)
    _, y = vm.wait_for_text(prompt)
    vm.click_text(state, (540, y - 15, 690, y + 15))
    vm.wait_for_text(help_text, HELP)
    vm.screenshot(f"{prompt.lower().replace(' ', '_')}_{state.lower()}")
    vm.press("f7")
    vm.wait_for_text("Customized", MODE_NAME)


def test_a_chosen_performance_mode_is_kept_and_a_tuning_change_makes_it_customized(vm):
    choose_optimal_mode(vm)
    vm.press("f10")
    vm.press("enter")
    vm.wait_for_reset()

    # The mode is a setting, and it sets the two overclocking fields that stand for it.
    assert setting(vm, setup.performanceMode) == 2
    assert (setting(vm, overclock.performanceHeadroom), setting(vm, overclock.powerSaving)) == (1, 0)
    vm.wait_for_log(WAITING)
    vm.press("del")
    vm.wait_for_text("Vorn Optimal", MODE_NAME)

    # Power saving on top of that is none of the modes.
    switch_on_the_tuning_tab(vm, "Power Saving Mode", "On", "Lowers the core voltage")
    vm.screenshot("customized_mode")


def test_a_tuning_change_after_a_chosen_mode_is_what_the_save_keeps(vm):
    choose_optimal_mode(vm)
    # Leaving puts the mode in force; the user then takes its headroom back by hand, in the same visit.
    switch_on_the_tuning_tab(vm, "Performance Headroom", "Off", "Raises the processor")
    vm.press("f10")
    vm.press("enter")
    vm.wait_for_reset()
    assert setting(vm, setup.performanceMode) == 3
    assert (setting(vm, overclock.performanceHeadroom), setting(vm, overclock.powerSaving)) == (0, 0)


BOOT_LIST = (740, 150, 1011, 630)  # once "Switch all" has given it the whole column
BOOT_ENTRY_PITCH = 38


def test_the_first_boot_option_dragged_to_the_end_is_saved_in_that_order(vm):
    disk = vm.drive("disk", logging_loader())
    power_on(vm, disks=[disk])
    vm.stop()
    for number in range(1, 13):
        option = load_option(f"System {number}", file_path(disk), hidden=number == 5)
        vm.store.set(f"Boot{number:04X}", option)
    vm.store.set("BootOrder", order(*range(1, 13)))
    power_on(vm, "without=drive-scan", disks=[disk])
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.click_text("Switch all")
    vm.wait_for_text("System 12", BOOT_LIST)
    vm.screenshot("boot_list")
    assert "System 5" not in vm.read_screen(BOOT_LIST)

    # Eleven are listed: the first goes below the last.
    first = vm.wait_for_text("System 1", BOOT_LIST)
    last = vm.wait_for_text("System 12", BOOT_LIST)
    vm.drag(first, (first[0], last[1] + BOOT_ENTRY_PITCH))
    vm.move(0, 0)
    vm.wait_until(lambda: vm.read_screen(BOOT_LIST).find("System 1")[1] > last[1] - BOOT_ENTRY_PITCH // 2,
                  "System 1 to be last")
    vm.screenshot("boot_list_dragged")
    vm.press("f10")
    vm.press("enter")
    vm.wait_for_reset()
    vm.wait_for_log(WAITING)  # the board has taken out the options that the firmware under it adds

    # The hidden option keeps its place in the order; the listed ones take theirs as they were dropped.
    assert vm.store.get("BootOrder") == order(2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 1)
