#include "board/console/on_screen_keyboard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/protocol.h"
#include "board/options.h"
#include "foyer/overlay.h"
#include "foyer/pointer_driver.h"
#include "uefi/console.h"
#include "uefi/hii.h"

namespace foyer::board {
namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr size_t kKeyWidth = 32, kKeyHeight = 28;
constexpr size_t kPitchX = 36, kPitchY = 32;
constexpr size_t kMargin = 6;
constexpr size_t kColumns = 11, kRows = 5;
constexpr size_t kWidth = 2 * kMargin + kColumns * kPitchX - (kPitchX - kKeyWidth);
constexpr size_t kHeight = 2 * kMargin + kRows * kPitchY - (kPitchY - kKeyHeight);
constexpr size_t kScreenWidth = 1024;
// Setup's bottom bar starts here; the keyboard stands above it, with room for the window setup draws around it.
constexpr size_t kBottomBarTop = 708;
constexpr size_t kWindowRim = 2;
constexpr size_t kBottomGap = 6;

constexpr uint32_t kBackground = 0xFF20242A;
constexpr uint32_t kKeyFace = 0xFF4A525C;
constexpr uint32_t kPressedFace = 0xFF1CA8C0;
constexpr uint32_t kLabel = 0xFFFFFFFF;

struct Key {
    size_t row, column, span;  // span in columns
    char16_t character;
    std::u16string_view label;
};

constexpr std::u16string_view kCharacterRows[] = {u"1234567890", u"qwertyuiop", u"asdfghjkl", u"zxcvbnm.-_"};

std::vector<Key> Layout() {
    std::vector<Key> keys;
    for (size_t row = 0; row < std::size(kCharacterRows); ++row) {
        const std::u16string_view characters = kCharacterRows[row];
        for (size_t column = 0; column < characters.size(); ++column) {
            keys.push_back({row, column, 1, characters[column], characters.substr(column, 1)});
        }
    }
    keys.push_back({0, 10, 1, CHAR_BACKSPACE, u"<"});
    keys.push_back({2, 9, 2, CHAR_CARRIAGE_RETURN, u"Enter"});
    keys.push_back({4, 2, 7, u' ', u"Space"});
    return keys;
}

struct Area {
    size_t left, top, width, height;
    bool Holds(int64_t x, int64_t y) const {
        return x >= static_cast<int64_t>(left) && x < static_cast<int64_t>(left + width) &&
               y >= static_cast<int64_t>(top) && y < static_cast<int64_t>(top + height);
    }
};

Area KeyArea(const Key& key) {
    return {kMargin + key.column * kPitchX, kMargin + key.row * kPitchY, key.span * kPitchX - (kPitchX - kKeyWidth),
            kKeyHeight};
}

struct Keyboard : OverlayProtocol {
    Keyboard() : OverlayProtocol{} {}

    std::vector<Key> keys = Layout();
    std::vector<Pixel> picture = std::vector<Pixel>(kWidth * kHeight);
    size_t left = (kScreenWidth - kWidth) / 2;
    size_t top = kBottomBarTop - kBottomGap - kWindowRim - kHeight;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* output = nullptr;
    PointerDriverProtocol* pointer = nullptr;
    OverlayInputMode mode = OverlayInputMode::Off;
    std::optional<size_t> pressed;  // the key under a held button
    std::optional<KeyCodeRecord> typed;
};

Keyboard* keyboard;

Keyboard& Self(OverlayProtocol* self) {
    return *static_cast<Keyboard*>(self);
}

void Fill(Keyboard& board, const Area& area, uint32_t colour) {
    for (size_t y = area.top; y < area.top + area.height; ++y) {
        std::fill_n(board.picture.begin() + y * kWidth + area.left, area.width, std::bit_cast<Pixel>(colour));
    }
}

void DrawLabel(Keyboard& board, const Key& key) {
    auto* font = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
    if (font == nullptr) return;
    const EFI_FONT_DISPLAY_INFO style{
        .ForegroundColor = std::bit_cast<Pixel>(kLabel),
        .BackgroundColor = std::bit_cast<Pixel>(kKeyFace),
        .FontInfoMask = EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE,
        .FontInfo = {},
    };
    EFI_IMAGE_OUTPUT image{static_cast<uint16_t>(kWidth), static_cast<uint16_t>(kHeight), {board.picture.data()}};
    EFI_IMAGE_OUTPUT* target = &image;
    const Area area = KeyArea(key);
    constexpr size_t kGlyphWidth = 8, kGlyphHeight = 19;
    const std::u16string label(key.label);
    const size_t x = area.left + (area.width - std::min(area.width, label.size() * kGlyphWidth)) / 2;
    const size_t y = area.top + (area.height - kGlyphHeight) / 2;
    font->StringToImage(font, EFI_HII_OUT_FLAG_CLIP | EFI_HII_OUT_FLAG_TRANSPARENT, label.c_str(), &style, &target, x,
                        y, nullptr, nullptr, nullptr);
}

void DrawKey(Keyboard& board, size_t index) {
    const Key& key = board.keys[index];
    Fill(board, KeyArea(key), board.pressed == index ? kPressedFace : kKeyFace);
    DrawLabel(board, key);
}

void Send(Keyboard& board, const Area& area) {
    if (!board.output || !board.visible) return;
    board.output->Blt(board.output, board.picture.data(), EfiBltBufferToVideo, area.left, area.top,
                      board.left + area.left, board.top + area.top, area.width, area.height, kWidth * sizeof(Pixel));
}

void DrawAll(Keyboard& board) {
    Fill(board, {0, 0, kWidth, kHeight}, kBackground);
    for (size_t index = 0; index < board.keys.size(); ++index) DrawKey(board, index);
    Send(board, {0, 0, kWidth, kHeight});
}

void Press(Keyboard& board, std::optional<size_t> key) {
    const std::optional<size_t> before = std::exchange(board.pressed, key);
    for (const std::optional<size_t> changed : {before, key}) {
        if (!changed) continue;
        DrawKey(board, *changed);
        Send(board, KeyArea(board.keys[*changed]));
    }
}

std::optional<size_t> KeyAt(const Keyboard& board, int64_t x, int64_t y) {
    for (size_t index = 0; index < board.keys.size(); ++index) {
        if (KeyArea(board.keys[index]).Holds(x - static_cast<int64_t>(board.left), y - static_cast<int64_t>(board.top)))
            return index;
    }
    return std::nullopt;
}

// A key types when the button is let go over the key that it went down on.
void PollPointer(Keyboard& board) {
    int32_t x = 0, y = 0, z = 0;
    PointerState state = PointerState::Released;
    const bool over = board.pointer && !EFI_ERROR(board.pointer->GetPosition(board.pointer, &x, &y, &z)) &&
                      !EFI_ERROR(board.pointer->GetState(board.pointer, &state));
    const std::optional<size_t> key = over ? KeyAt(board, x, y) : std::nullopt;
    if (over && state == PointerState::Left) {
        if (!board.pressed && key) Press(board, key);
        return;
    }
    if (board.pressed && board.pressed == key) {
        board.typed = KeyCodeRecord{.scanCode = SCAN_NULL, .character = board.keys[*key].character};
    }
    if (board.pressed) Press(board, std::nullopt);
}

EFI_STATUS EFIAPI Start(OverlayProtocol* self) {
    DrawAll(Self(self));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Show(OverlayProtocol* self) {
    self->visible = true;
    DrawAll(Self(self));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Hide(OverlayProtocol* self) {
    self->visible = false;
    Self(self).pressed.reset();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetInputMode(OverlayProtocol* self, OverlayInputMode mode) {
    Self(self).mode = mode;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetSize(OverlayProtocol*, size_t* width, size_t* height) {
    if (!width || !height) return EFI_INVALID_PARAMETER;
    *width = kWidth;
    *height = kHeight;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI MoveTo(OverlayProtocol* self, size_t, size_t top, size_t left) {
    Self(self).top = top;
    Self(self).left = left;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetOrigin(OverlayProtocol* self, size_t, size_t* top, size_t* left) {
    if (!top || !left) return EFI_INVALID_PARAMETER;
    *top = Self(self).top;
    *left = Self(self).left;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPointer(OverlayProtocol* self, PointerDriverProtocol* pointer) {
    Self(self).pointer = pointer;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(OverlayProtocol* self) {
    Hide(self);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetGraphicsOutput(OverlayProtocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, size_t count) {
    Self(self).output = count != 0 ? output : nullptr;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CopyPixels(OverlayProtocol* self, void* pixels) {
    if (!pixels) return EFI_INVALID_PARAMETER;
    std::ranges::copy(Self(self).picture, static_cast<Pixel*>(pixels));
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallOnScreenKeyboard() {
    if (!Option("keyboard")) return EFI_SUCCESS;
    keyboard = new Keyboard;
    keyboard->Start = Start;
    keyboard->Show = Show;
    keyboard->Hide = Hide;
    keyboard->SetInputMode = SetInputMode;
    keyboard->GetSize = GetSize;
    keyboard->MoveTo = MoveTo;
    keyboard->GetOrigin = GetOrigin;
    keyboard->SetPointer = SetPointer;
    keyboard->Stop = Stop;
    keyboard->SetGraphicsOutput = SetGraphicsOutput;
    keyboard->CopyPixels = CopyPixels;
    EFI_HANDLE handle = nullptr;
    return InstallProtocol(handle, *static_cast<OverlayProtocol*>(keyboard));
}

std::optional<KeyCodeRecord> TakeOnScreenKey() {
    if (!keyboard || !keyboard->visible) return std::nullopt;
    PollPointer(*keyboard);
    return std::exchange(keyboard->typed, std::nullopt);
}

}  // namespace foyer::board
