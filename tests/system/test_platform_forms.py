"""The forms of OVMF's own drivers. Our forms compiler and our parser could share a misreading; these cannot."""

import re
from types import SimpleNamespace

NETWORK_CARD = ["-netdev", "hubport,id=lan,hubid=0", "-device", "virtio-net-pci,netdev=lan,romfile="]
NEW_NAME = "iqn.2030-06.test.foyer"
ONE_OF = "6"
SHOWN, SUPPRESSED, GRAYED = "0", "1", "3"


def records(log: str, kind: str) -> list[SimpleNamespace]:
    """The probe's lines of one kind, each a row of name=value fields."""
    return [SimpleNamespace(**dict(re.findall(r" (\w+)=(.*?)(?= \w+=|$)", line)))
            for line in log.splitlines() if line.startswith(kind + " ")]


def test_the_platforms_forms_are_read_and_one_value_is_changed(vm):
    vm.start("without=handshake", probe="platform_forms", qemu=NETWORK_CARD)
    assert vm.wait_for_log(r"forms probe ended, status (\w+)")[1] == "0"

    packages = records(vm.log, "package")
    assert {package.status for package in packages} == {"0"}
    assert sorted(package.board for package in packages) == ["0"] * 13 + ["1"]
    for package in packages:
        assert int(package.controls) > 0, package
        assert package.pages == (package.forms if package.accepted == "1" else "0"), package
    # Only a helper of other forms is of a class that setup does not show.
    assert {package.title for package in packages if package.accepted == "0"} == {"File Explorer"}

    questions = records(vm.log, "question")
    assert len(questions) > 250
    for question in questions:
        assert question.condition == "0", question
        assert question.prompt or question.state == SUPPRESSED, question
        assert question.type != ONE_OF or (question.options and "||" not in question.options), question
    # One driver answers to another name for its store than its form gives; it is read all the same.
    assert [question.value for question in questions if question.value != "0"] == []

    by_prompt = {question.prompt.strip(): question for question in questions}
    assert by_prompt["iSCSI Mode"].options == "Disabled|Enabled|Enabled for MPIO|"
    states = [by_prompt[prompt].state for prompt in ("Secure Boot Mode", "Custom Secure Boot Options", "Delete Pk")]
    assert states == [SHOWN, SUPPRESSED, GRAYED]

    [change] = records(vm.log, "change")
    assert vars(change) == {"callback": "0", "submit": "0", "before": "", "after": NEW_NAME}
    vm.reboot()
    assert vm.wait_for_log(r"^change .* before=(\S*) ")[1] == NEW_NAME
