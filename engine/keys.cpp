#include "engine/keys.h"

#include "base/protocol.h"
#include "base/text.h"

namespace foyer {
namespace {

struct KeyAction {
    PostKey key;
    UiActionCode action;
};

constexpr KeyAction kKeyActionTable[] = {
    {CharacterKey(CHAR_CARRIAGE_RETURN), UiActionCode::Select},
    {CharacterKey(CHAR_TAB), UiActionCode::Next},
    {CharacterKey(CHAR_TAB, kEitherShift), UiActionCode::Previous},
    {CharacterKey(CHAR_BACKSPACE), UiActionCode::Backspace},
    {CharacterKey(u'-'), UiActionCode::Decrease},
    {CharacterKey(u' '), UiActionCode::Space},
    {CharacterKey(u'+'), UiActionCode::Increase},
    {ScanKey(SCAN_LEFT), UiActionCode::Left},
    {ScanKey(SCAN_RIGHT), UiActionCode::Right},
    {ScanKey(SCAN_UP), UiActionCode::Up},
    {ScanKey(SCAN_DOWN), UiActionCode::Down},
    {ScanKey(SCAN_ESC), UiActionCode::Escape},
    {ScanKey(SCAN_PAGE_UP), UiActionCode::PageUp},
    {ScanKey(SCAN_PAGE_DOWN), UiActionCode::PageDown},
    {CharacterKey(u'k'), UiActionCode::ScrollHelpUp},
    {CharacterKey(u'm'), UiActionCode::ScrollHelpDown},
    {ScanKey(SCAN_HOME), UiActionCode::Home},
    {ScanKey(SCAN_END), UiActionCode::End},
};

std::optional<KeyCodeRecord> ReadWholeKey(KeyCodeProtocol& keys) {
    KeyCodeRecord key{};
    if (EFI_ERROR(keys.ReadKey(&keys, &key))) return std::nullopt;
    const bool partial = (key.toggleState & EFI_KEY_STATE_EXPOSED) && key.scanCode == SCAN_NULL && key.character == 0;
    return partial ? std::nullopt : std::optional(key);
}

}  // namespace

bool ShiftStateMatches(uint32_t actual, uint32_t wanted) {
    for (const uint32_t pair : {kEitherShift, kEitherControl, kEitherAlt, kEitherLogo}) {
        if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
    }
    return (actual | EFI_SHIFT_STATE_VALID) == (wanted | EFI_SHIFT_STATE_VALID);
}

bool KeyMatches(const KeyCodeRecord& key, const PostKey& wanted) {
    return key.scanCode == wanted.scanCode && key.character == wanted.character &&
           ShiftStateMatches(key.shiftState, wanted.shiftState);
}

UiActionCode KeyToAction(const KeyCodeRecord& key) {
    for (const KeyAction& row : kKeyActionTable) {
        if (KeyMatches(key, row.key)) return row.action;
    }
    if (ToUpper(key.character) >= u'A' && ToUpper(key.character) <= u'Z') return UiActionCode::Letter;
    return IsDigit(key.character) ? UiActionCode::Digit : UiActionCode::None;
}

KeyCodeProtocol* ConsoleKeyCodes() {
    return HandleProtocol<KeyCodeProtocol>(SystemTable().ConsoleInHandle);
}

std::optional<KeyCodeRecord> TakeKey(KeyCodeProtocol& keys) {
    const std::optional<KeyCodeRecord> key = ReadWholeKey(keys);
    while (key && ReadWholeKey(keys)) continue;
    return key;
}

}  // namespace foyer
