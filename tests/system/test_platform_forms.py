def test_x(vm):
    vm.start(probe="platform_forms", qemu=["-netdev", "hubport,id=n,hubid=0", "-device", "virtio-net-pci,netdev=n,romfile="])
    vm.wait_for_log("forms probe ended", seconds=60)
