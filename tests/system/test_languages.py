"""Setup in each of its languages, chosen from the header: both main pages, and the choice kept over a restart."""

import pytest
from test_setup import power_on

# Names of products and of the board read the same in every language, so the test waits for them.
SIMPLIFIED_PAGE = "Jyx System Tuning"
ADVANCED_VIEW = "KRG M100-BASE SERIES"

# In the order of the language list: a text of the simplified page and one of the advanced view. Tesseract reads
# Latin script only, so for the other languages the test sees the English texts gone.
LANGUAGES = {
    "en-US": ("Boot Priority", "System Language"),
    "fr-FR": ("Priorité de démarrage", "Langue du système"),
    "zh-Hant": None,
    "zh-Hans": None,
    "ja-JP": None,
    "de-DE": ("Startreihenfolge", "Systemsprache"),
    "es-ES": ("Prioridad de arranque", "Idioma del sistema"),
    "ru-RU": None,
    "ko-KR": None,
}
ENGLISH = LANGUAGES["en-US"]


def choose_language(vm, language: str) -> None:
    vm.press("del")
    vm.wait_for_text(SIMPLIFIED_PAGE)
    vm.click_text("English")
    vm.wait_for_text("Deutsch")
    vm.press(*["down"] * list(LANGUAGES).index(language), "enter")


def shows(vm, anchor: str, translated: str | None, english: str) -> None:
    vm.wait_for_text(anchor)
    if translated is None:
        vm.wait_until_text_is_gone(english)
    else:
        vm.wait_for_text(translated)


@pytest.mark.parametrize("language", LANGUAGES)
def test_both_main_pages_in_each_language(vm, language):
    power_on(vm)
    choose_language(vm, language)
    texts = LANGUAGES[language] or (None, None)
    shows(vm, SIMPLIFIED_PAGE, texts[0], ENGLISH[0])
    assert vm.store.get("PlatformLang") == f"{language}\0".encode()
    vm.screenshot(f"simplified_{language}")
    vm.press("f7")
    shows(vm, ADVANCED_VIEW, texts[1], ENGLISH[1])
    vm.screenshot(f"advanced_{language}")


def test_a_chosen_language_stays_after_a_restart(vm):
    power_on(vm)
    choose_language(vm, "de-DE")
    vm.wait_for_text("Startreihenfolge")
    vm.stop()
    power_on(vm)
    vm.press("del")
    vm.wait_for_text("Startreihenfolge")
    vm.press("f7")
    vm.wait_for_text("Systemsprache")
