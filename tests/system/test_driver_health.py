"""The drivers that report on their health, as the Advanced tab lists them, and the repair of a controller."""

TABS = (0, 80, 840, 112)


def test_an_unhealthy_driver_is_listed_and_repaired(vm):
    vm.start("unhealthy-driver boot-flow=4")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("System Language")
    vm.click_text("Advanced", TABS)
    vm.click_text("Driver Health")
    vm.wait_for_text("Foyer Storage Driver Repair Required")
    vm.screenshot("drivers")
    vm.click_text("Foyer Storage Driver")
    vm.move(600, 500)  # the pointer would stand over the row that is read
    vm.wait_for_text("Storage Controller Repair Required")
    vm.screenshot("controllers")
    vm.click_text("Storage Controller")
    vm.wait_for_log("health: controller repaired")
    vm.wait_for_text("Healthy")
    vm.screenshot("repaired")


def test_a_driver_that_asks_for_configuration_opens_its_own_form(vm):
    vm.start("unhealthy-driver=configure boot-flow=4")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f7")
    vm.wait_for_text("System Language")
    vm.click_text("Advanced", TABS)
    vm.click_text("Driver Health")
    vm.wait_for_text("Foyer Storage Driver Configuration Required")
    vm.click_text("Foyer Storage Driver")
    vm.move(600, 500)  # the pointer would stand over the row that is read
    vm.wait_for_text("Storage Controller Configuration Required")
    vm.click_text("Storage Controller")
    vm.wait_for_text("The controller's settings are kept on this page.")
    vm.screenshot("configuration")
