"""The simplified page on the virtual board: its readings, its fans, and F7 to the advanced view and back."""

from test_setup import TABS, power_on

TEMPERATURE = (324, 84, 544, 206)
TIMING_VALUES = (430, 180, 500, 380)  # the read-outs, between the prompts and the settings


def test_delete_opens_the_simplified_page_with_live_readings(vm):
    power_on(vm, "rail-3v3=2900")
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    for text in ("DRAM Status", "SATA Information", "FAN Profile", "Boot Priority", "Normal"):
        vm.wait_for_text(text)
    vm.wait_for_text("RPM")
    first = vm.screenshot("simplified_page")
    vm.wait_until(lambda: vm.screenshot().crop(TEMPERATURE) != first.crop(TEMPERATURE))

    vm.press("f7")
    vm.wait_for_text("Hardware Monitor")
    vm.wait_for_text("2.900 V")
    vm.screenshot("advanced_with_monitor")
    vm.press("f7")
    vm.wait_for_text("Jyx System Tuning")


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
