"""The board's on-screen keyboard over setup: keys clicked on it reach the edit box that showed it."""

from test_setup import enter_setup

ORIGIN = (310, 532)  # where the keyboard stands at first, above the bottom bar
MARGIN, PITCH_X, PITCH_Y, KEY_WIDTH, KEY_HEIGHT = 6, 36, 32, 32, 28
ROWS = ["1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm.-_"]
KEYBOARD = (ORIGIN[0], ORIGIN[1], ORIGIN[0] + 404, ORIGIN[1] + 168)
ENTER = (ORIGIN[0] + MARGIN + 9 * PITCH_X + KEY_WIDTH, ORIGIN[1] + MARGIN + 2 * PITCH_Y + KEY_HEIGHT // 2)
QUERY_FIELD = (260, 125)
BOTTOM_BAR = (0, 708, 1024, 737)
TITLE_STRIP = (ORIGIN[0] + 2, ORIGIN[1] - 20)  # a point of the window's frame, above the keys
FRAME_COLOUR = (0xF0, 0x80, 0x40)  # the canvas's own frame


def key(character: str) -> tuple[int, int]:
    [(row, column)] = [(row, line.index(character)) for row, line in enumerate(ROWS) if character in line]
    return ORIGIN[0] + MARGIN + column * PITCH_X + KEY_WIDTH // 2, ORIGIN[1] + MARGIN + row * PITCH_Y + KEY_HEIGHT // 2


def test_text_typed_on_the_on_screen_keyboard_reaches_the_edit_box(vm):
    enter_setup(vm, "keyboard")
    vm.press("f9")
    vm.wait_for_text("The search function is limited to English search terms")
    bar_before = vm.screenshot().crop(BOTTOM_BAR).tobytes()
    vm.click(*QUERY_FIELD)
    vm.wait_for_text("Enter", KEYBOARD)
    shown = vm.screenshot("keyboard")
    assert shown.crop(BOTTOM_BAR).tobytes() == bar_before, "the keyboard covers the bottom bar"
    assert shown.getpixel(TITLE_STRIP)[:3] == FRAME_COLOUR
    for character in "fan":
        vm.click(*key(character))
    vm.wait_for_text("fan", (110, 110, 410, 140))
    vm.click(*ENTER)
    vm.wait_for_text("Fan", (95, 220, 945, 680))
    vm.screenshot("found")
