"""The simplified page on the virtual board: its readings, its fans, and F7 to the advanced view and back."""

from test_setup import power_on

TEMPERATURE = (324, 84, 544, 206)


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
