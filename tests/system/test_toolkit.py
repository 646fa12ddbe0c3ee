"""The graphical toolkit on real firmware, shown by probes/toolkit_scene.cpp."""

import io

import pytest
from PIL import Image, ImageChops

GROUND, PANEL, ACCENT = (0x1F, 0x26, 0x30), (0x15, 0x1A, 0x22), (0x1C, 0xEC, 0xFE)
QUARTERS = {(0, 0): (220, 40, 40), (64, 0): (40, 180, 70), (0, 64): (50, 90, 230), (64, 64): (240, 200, 30)}
PICTURE_CORNERS = {"PNG": (580, 130), "JPEG": (580, 320), "BMP": (580, 510)}
UP, DOWN = 3, 4


def picture(kind: str) -> bytes:
    image = Image.new("RGB", (128, 128))
    for (x, y), colour in QUARTERS.items():
        image.paste(colour, (x, y, x + 64, y + 64))
    file = io.BytesIO()
    image.save(file, kind)
    return file.getvalue()


def test_the_scene_is_drawn_and_follows_the_tablet(vm):
    files = {"scene.png": picture("PNG"), "scene.jpg": picture("JPEG"), "scene.bmp": picture("BMP")}
    vm.start(probe="toolkit_scene", usb=[vm.drive("pictures", files)]).wait_for_log("scene: shown")
    vm.move(900, 30)
    scene = vm.screenshot("scene")
    # The board's pointer driver reads, from the record that the toolkit hands it, where the toolkit saw the pointer.
    width, height = scene.size
    vm.wait_for_log(f"input: adapter at 900,30 of {width}x{height}, button 0")

    for kind, (left, top) in PICTURE_CORNERS.items():
        for (x, y), colour in QUARTERS.items():
            assert scene.getpixel((left + x + 32, top + y + 32)) == pytest.approx(colour, abs=12), kind
    # Across a frame's left edge: the ground, its shadow, the outline and the fill. The corner is cut off.
    ground, shadow, outline, fill = (scene.getpixel((x, 400)) for x in (20, 38, 40, 45))
    assert (ground, outline, fill) == (GROUND, ACCENT, PANEL) and sum(shadow) < sum(GROUND)
    assert scene.getpixel((40, 104)) not in (ACCENT, PANEL)
    vm.wait_for_text("Save changes and reset")

    # The cursor leaves nothing behind, and arrives with its corner on the pointer.
    vm.move(300, 720)
    changed = ImageChops.difference(scene, vm.screenshot())
    for x, y in (900, 30), (300, 720):
        assert changed.crop((x, y, x + 3, y + 3)).getbbox()
        changed.paste(0, (x, y, x + 32, y + 32))
    assert changed.getbbox() is None

    for button, logged in [("left", "click 200,300"), ("middle", "third button"), ("wheel-up", f"action {UP}"),
                           ("wheel-down", f"action {DOWN}")]:
        vm.click(200, 300, button)
        assert f"scene: {logged}" in vm.log
    assert f"input: adapter at 200,300 of {width}x{height}, button 6" in vm.log
