"""The fan curve on the virtual board: a point dragged with the mouse, undone, then applied and kept over a reset."""

from test_setup import power_on

RED = (255, 0, 0)
GRAPH = (325, 244, 840, 510)  # on the 1024 x 768 design screen
PROFILES = (285, 555, 1024, 620)  # the profile rail, below the graph
BUTTONS = (285, 640, 1024, 704)  # Undo, Apply and Exit; the help above names them too


def scaled(vm, box):
    width, height = vm.screenshot().size
    return tuple(round(v * (width / 1024 if i % 2 == 0 else height / 768)) for i, v in enumerate(box))


def curve_points(vm, graph) -> list[tuple[int, int]]:
    """The centres of the red dots that the user drags, from left to right."""
    image = vm.screenshot().crop(graph).convert("RGB")
    pixels = image.load()
    width, height = image.size
    red = {(x, y) for y in range(height) for x in range(width) if pixels[x, y] == RED}
    # A dot's core is solid red; the curve's line, two pixels wide, has no 5 x 5 block of it.
    cores = {(x, y) for x, y in red if all((x + dx, y + dy) in red for dx in range(-2, 3) for dy in range(-2, 3))}
    found = []
    while cores:
        blob, todo = set(), [cores.pop()]
        while todo:
            x, y = todo.pop()
            blob.add((x, y))
            for near_by in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near_by in cores:
                    cores.remove(near_by)
                    todo.append(near_by)
        found.append((round(sum(x for x, _ in blob) / len(blob)), round(sum(y for _, y in blob) / len(blob))))
    return sorted((graph[0] + x, graph[1] + y) for x, y in found)


def near(points, wanted) -> bool:
    return len(points) == len(wanted) and all(
        abs(x - wx) <= 3 and abs(y - wy) <= 3 for (x, y), (wx, wy) in zip(points, wanted))


def open_manual_curve(vm):
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f6")
    vm.wait_for_text("Aerol Control")
    vm.click_text("Manual", scaled(vm, PROFILES))
    graph = scaled(vm, GRAPH)
    vm.wait_until(lambda: len(curve_points(vm, graph)) == 3, "the three points of the manual curve")
    return graph


def test_a_dragged_point_is_undone_and_an_applied_one_survives_the_reset(vm):
    power_on(vm, "cpu-temperature=40")
    graph = open_manual_curve(vm)
    vm.move(0, 0)
    before = curve_points(vm, graph)
    vm.screenshot("fan_curve_manual")

    # The middle point dragged onto the first stays to its right, and pulls it down with it.
    first, middle, _ = before
    vm.drag(middle, (first[0], first[1] + 30))
    vm.move(0, 0)
    vm.wait_until(lambda: curve_points(vm, graph) != before, "the curve to follow the drag")
    dragged = curve_points(vm, graph)
    vm.screenshot("fan_curve_dragged")
    assert dragged[1][0] > dragged[0][0] + 10
    assert abs(dragged[0][1] - dragged[1][1]) <= 1
    assert dragged[0][1] > first[1]

    vm.click_text("Undo", scaled(vm, BUTTONS))
    vm.move(0, 0)
    vm.wait_until(lambda: curve_points(vm, graph) == before, "Undo to restore the curve")

    vm.drag(before[1], (before[1][0], before[1][1] - 40))
    vm.move(0, 0)
    vm.wait_until(lambda: curve_points(vm, graph) != before, "the curve to follow the drag")
    applied = curve_points(vm, graph)
    vm.click_text("Apply", scaled(vm, BUTTONS))
    vm.press("esc")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f10")
    vm.press("enter")
    vm.wait_for_reset()

    vm.wait_for_log("boot: waiting for a key")
    graph = scaled(vm, GRAPH)
    vm.press("del")
    vm.wait_for_text("Jyx System Tuning")
    vm.press("f6")
    vm.wait_for_text("Aerol Control")
    vm.move(0, 0)
    # The settings keep duties in percent, so a point may come back a pixel or two from where it was dropped.
    vm.wait_until(lambda: near(curve_points(vm, graph), applied), "the applied curve after the reset")
    vm.screenshot("fan_curve_after_reset")
