"""The firmware build draws the widget gallery just as the native build does."""

from PIL import Image, ImageChops

from rig import ROOT

TOLERANCE = 12
CLOCK = (820, 30, 1000, 75)


def test_the_gallery_looks_like_its_reference_pictures(vm):
    vm.start(probe="widget_gallery")
    for sheet in "states", "displays", "containers":
        if sheet != "states":
            vm.press("n")
        vm.wait_for_log(f"gallery: {sheet}")
        reference = Image.open(ROOT / f"tests/gui/widgets/reference/{sheet}.png").convert("RGB")
        difference = ImageChops.difference(vm.screenshot(sheet).convert("RGB"), reference)
        if sheet == "displays":
            difference.paste(0, CLOCK)
        assert difference.point(lambda level: level > TOLERANCE).getbbox() is None, sheet
