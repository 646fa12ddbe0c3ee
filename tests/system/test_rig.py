import pytest


def test_a_cpu_exception_fails_the_test(vm):
    with pytest.raises(AssertionError, match="CPU exception"):
        vm.start(probe="fault").wait_for_log("probe ended")
    vm.stop()
