"""The board's steps around booting, as the board's own log sees them."""

from rig.boot_options import LOADER_PATH, logging_loader

BOARD_LOADER = "EFI/Foyer/Boot/bootmgfw.efi"


def test_the_boards_loader_on_a_fixed_disk_starts_before_the_boot_option(vm):
    loader = logging_loader()[LOADER_PATH]
    disk = vm.drive("disk", {LOADER_PATH: loader, BOARD_LOADER: loader})
    vm.start("loader-folder=Foyer", disks=[disk])
    vm.wait_for_log("board: after boot")
    log = vm.log
    first_boot = log[log.index("board: before boot") : log.index("board: after boot")]
    # The board's loader, which returns, and then the boot option's.
    assert first_boot.count("loader: option") == 2
