"""Another driver's forms in the firmware's own HII database, which tells of their changes in its own way."""

import re
from types import SimpleNamespace

from test_setup import WAITING, power_on

INVALID_PARAMETER = "8000000000000002"
ACCESS_DENIED = "800000000000000f"
VALUES = (540, 112, 836, 580)  # the rows' values


def records(log: str, kind: str) -> dict[str, SimpleNamespace]:
    """The probe's lines of one kind by their first field, each a row of name=value fields."""
    rows = [dict(re.findall(r" (\w+)=(\S*)", line)) for line in log.splitlines() if line.startswith(kind + " ")]
    return {next(iter(row.values())): SimpleNamespace(**row) for row in rows}


def test_a_form_set_comes_takes_part_in_a_change_is_rewritten_and_goes(vm):
    vm.start("without=handshake", probe="form_changes")
    assert vm.wait_for_log(r"form changes probe ended, status (\w+)")[1] == "0"
    tables = records(vm.log, "tables")
    assert all(moment.pending == "0" and moment.sound == "1" for moment in tables.values()), tables
    before = int(tables["before"].added)
    assert [int(tables[moment].added) - before for moment in ("added", "updated", "damaged", "withdrawn")] == [1, 1, 1, 0]

    # Form 2 leads from form 1; a rewrite keeps the page of a form that kept its questions.
    first, second = tables["added"].forms.rstrip(",").split(",")
    assert first.startswith("1@") and first.endswith("<0")
    assert second.startswith("2@") and second.endswith("<" + first[2:-2])
    rewritten = dict(form.split("@") for form in tables["updated"].forms.rstrip(",").split(","))
    assert sorted(rewritten) == ["1", "2", "3"]
    assert rewritten["2"].split("<")[0] == second[2:].split("<")[0]
    top = rewritten["1"].split("<")[0]
    assert rewritten["2"].endswith("<" + top) and rewritten["3"].endswith("<" + top)
    assert tables["damaged"].forms == tables["updated"].forms
    assert tables["withdrawn"].forms == ""

    # The driver is asked with the old value still in the cache, and a value that it refuses is not kept.
    [callbacks] = records(vm.log, "callbacks").values()
    assert callbacks.calls == "open:0/5,retrieve:5/5,changing:7/5,changed:7/7,changing:9/7,"
    assert (callbacks.accepted, callbacks.refused, callbacks.value) == ("0", ACCESS_DENIED, "7")
    assert vm.wait_for_log(r"values after the update first=(\d+) third=(\d+)").groups() == ("7", "5")
    assert vm.wait_for_log(r"damaged status=(\w+) pages=(\d)").groups() == (INVALID_PARAMETER, "0")


def test_a_question_in_a_refresh_group_shows_each_new_value_of_its_driver(vm):
    power_on(vm)
    vm.stop()
    vm.start(probe="refresh_group").wait_for_log(WAITING)
    vm.wait_for_text("Pump Mode")
    for mode in ("Full", "Quiet", "Full"):  # the driver switches its pump, and signals the group, every four seconds
        vm.wait_for_text(mode, VALUES)
    vm.screenshot("pump_settings")
    assert "pump: mode 2, signal 0" in vm.log
