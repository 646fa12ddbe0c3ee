// Keys: reading them, comparing them, and what they mean to the user interface.
#pragma once

#include <optional>

#include "foyer/key_code.h"
#include "foyer/post_manager.h"
#include "uefi/console.h"

namespace foyer {

enum class UiActionCode : uint32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    PageUp = 5,
    PageDown = 6,
    Next = 7,
    Previous = 8,
    Select = 9,
    Increase = 10,
    Decrease = 11,
    Backspace = 12,
    Escape = 13,
    Letter = 14,
    Digit = 15,
    ScrollHelpUp = 16,
    ScrollHelpDown = 17,
    Home = 18,
    End = 19,
    MouseClick = 20,
    MouseEvent6 = 21,
    MouseEvent9 = 22,
    Space = 24,
};

inline constexpr uint32_t kEitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
inline constexpr uint32_t kEitherControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
inline constexpr uint32_t kEitherAlt = EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;
inline constexpr uint32_t kEitherLogo = EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED;

constexpr PostKey ScanKey(uint16_t scanCode, uint32_t modifiers = 0) {
    return {scanCode, CHAR_NULL, modifiers};
}

constexpr PostKey CharacterKey(char16_t character, uint32_t modifiers = 0) {
    return {SCAN_NULL, character, modifiers};
}

// The valid bit is ignored. Where `wanted` has both the left and the right key of a modifier, either will do.
bool ShiftStateMatches(uint32_t actual, uint32_t wanted);

// The same scan code and character, and a matching shift state.
bool KeyMatches(const KeyCodeRecord& key, const PostKey& wanted);

// The built-in translation. Widgets call the hook point, MapKeyToAction.
UiActionCode KeyToAction(const KeyCodeRecord& key);

// The key-code protocol of the console-in handle, or null.
KeyCodeProtocol* ConsoleKeyCodes();

// The first waiting key, if any; never waits. The keys queued behind it are dropped, so that a key that is held down
// cannot run ahead of the display. A modifier pressed alone is no key.
std::optional<KeyCodeRecord> TakeKey(KeyCodeProtocol& keys);

}  // namespace foyer
