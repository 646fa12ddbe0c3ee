// The text console. Everything is drawn into an image of its cells, and a flush sends only what has changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace foyer {

// Text attributes are the standard's: foreground in bits 0-3, background in bits 4-6.
inline constexpr uint8_t kNormalText = 0x07;
inline constexpr uint8_t kBrightText = 0x0F;

struct TextGrid {
    size_t columns, rows;

    friend constexpr bool operator==(const TextGrid&, const TextGrid&) = default;
};

inline constexpr TextGrid kLargestGrid = {100, 31};
inline constexpr TextGrid kFallbackGrid = {80, 24};

struct TextCell {
    char16_t character;
    uint8_t attribute;

    friend constexpr bool operator==(const TextCell&, const TextCell&) = default;
};

inline constexpr TextCell kBlankCell = {u' ', kNormalText};

// Too large for the stack. A wide character stands in the left one of its two cells.
using ShadowScreen = std::array<std::array<TextCell, kLargestGrid.columns>, kLargestGrid.rows>;

void CreateShadowScreens();

// The screen that is drawn into, as [row][column].
ShadowScreen& LiveScreen();
// What the console displays now.
const ShadowScreen& ShownScreen();

TextGrid ConsoleSize();
// At most kLargestGrid.
void SetConsoleSize(TextGrid size);
// The size of one of the console's modes.
std::optional<TextGrid> QueryTextMode(int32_t mode);
// Sets the console mode of ConsoleSize(), or else mode 0 and kFallbackGrid.
void SelectTextMode();

// Blanks the live screen.
void ResetShadowScreen();
// Blanks the console and hides its cursor. The live screen stays, for a flush to bring back.
void ClearConsole(uint8_t attribute);
// Blanks the live screen and the console.
void ClearTextScreen();
// For when someone else has written to the console: the next flush sends every cell.
void InvalidateShownScreen();

std::unique_ptr<ShadowScreen> SaveTextScreen();
// Puts a saved screen back and flushes all of it.
void RestoreTextScreen(std::unique_ptr<ShadowScreen> saved);

// Drawing marks nothing: the caller marks the rows that it changed (`last` included), then flushes.
void MarkRowsDirty(size_t first, size_t last);
void MarkScreenDirty();
void FlushShadowScreen();

}  // namespace foyer
