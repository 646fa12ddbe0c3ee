#include "engine/console/shadow_screen.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/firmware.h"
#include "engine/console/text_layout.h"
#include "uefi/console.h"
#include "uefi/hii.h"

namespace foyer {
namespace {

// Sending this many unchanged cells costs no more than moving the cursor past them.
constexpr size_t kLongestGapSent = 10;

struct RowRange {
    size_t first, last;
};

struct Console {
    ShadowScreen live;
    ShadowScreen shown;
    std::optional<RowRange> dirty;
};

Console console;
TextGrid consoleSize = kLargestGrid;

// Sends cells to the console, setting its cursor and attribute only when they are not right already.
class CellWriter {
public:
    explicit CellWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& out) : out_(out) {}

    void WriteChanges(size_t row, std::span<const TextCell> live, std::span<const TextCell> shown) {
        for (size_t column = 0; column < live.size();) {
            const Run run = NextRun(live, shown, column);
            if (!run.text.empty()) Write(row, column, run, live[column].attribute);
            column = run.end;
        }
    }

private:
    struct Run {
        size_t end;
        std::u16string text;  // empty: nothing has changed here
    };

    // A cell also needs sending when a wide character covered it, or when the half that it covers has changed.
    static bool Changed(std::span<const TextCell> live, std::span<const TextCell> shown, size_t column, size_t width) {
        if (column > 0 && live[column - 1] != shown[column - 1] && IsWideChar(shown[column - 1].character)) return true;
        return !std::ranges::equal(live.subspan(column, width), shown.subspan(column, width));
    }

    // The cells of one attribute from `start` up to their last change before a long gap.
    static Run NextRun(std::span<const TextCell> live, std::span<const TextCell> shown, size_t start) {
        Run run{.end = start, .text = {}};
        std::u16string gap;
        for (size_t column = start; column < live.size() && live[column].attribute == live[start].attribute;) {
            const char16_t character = live[column].character;
            const size_t width = std::clamp<size_t>(CharColumns(character), 1, live.size() - column);
            const bool changed = Changed(live, shown, column, width);
            column += width;
            if (!changed && run.text.empty()) return {.end = column, .text = {}};
            // The console draws a wide glyph over both cells: sending its second cell's blank would wipe half of it.
            gap += width == 1 ? std::u16string{character} : std::u16string{WIDE_CHAR, character, NARROW_CHAR};
            if (changed) {
                run.text += std::exchange(gap, {});
                run.end = column;
            } else if (column - run.end > kLongestGapSent) {
                break;
            }
        }
        return run;
    }

    void Write(size_t row, size_t column, const Run& run, uint8_t attribute) {
        if (!cursor_) out_.EnableCursor(&out_, false);
        if (attribute_ != attribute) out_.SetAttribute(&out_, attribute);
        if (cursor_ != std::pair(column, row)) out_.SetCursorPosition(&out_, column, row);
        out_.OutputString(&out_, run.text.c_str());
        attribute_ = attribute;
        cursor_ = {run.end, row};
    }

    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& out_;
    std::optional<uint8_t> attribute_;
    std::optional<std::pair<size_t, size_t>> cursor_;
};

void Fill(ShadowScreen& screen, TextCell cell) {
    for (auto& row : screen) row.fill(cell);
}

}  // namespace

void CreateShadowScreens() {
    InvalidateShownScreen();
    ResetShadowScreen();
}

ShadowScreen& LiveScreen() {
    return console.live;
}

const ShadowScreen& ShownScreen() {
    return console.shown;
}

TextGrid ConsoleSize() {
    return consoleSize;
}

void SetConsoleSize(TextGrid size) {
    consoleSize = {std::clamp<size_t>(size.columns, 1, kLargestGrid.columns),
                   std::clamp<size_t>(size.rows, 1, kLargestGrid.rows)};
}

std::optional<TextGrid> QueryTextMode(int32_t mode) {
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut;
    TextGrid size{};
    if (!out || EFI_ERROR(out->QueryMode(out, mode, &size.columns, &size.rows))) return std::nullopt;
    return size;
}

void SelectTextMode() {
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut;
    if (!out) return;
    out->Reset(out, false);
    InvalidateShownScreen();
    for (int32_t mode = 0; mode < out->Mode->MaxMode; ++mode) {
        if (QueryTextMode(mode) == consoleSize && !EFI_ERROR(out->SetMode(out, mode))) return;
    }
    consoleSize = kFallbackGrid;
    out->SetMode(out, 0);
}

void ResetShadowScreen() {
    Fill(console.live, kBlankCell);
}

void ClearConsole(uint8_t attribute) {
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut;
    if (!out) return;
    out->EnableCursor(out, false);
    out->SetAttribute(out, attribute);
    out->ClearScreen(out);
    Fill(console.shown, {u' ', attribute});
}

void ClearTextScreen() {
    ResetShadowScreen();
    if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut) {
        // A reset falls back to mode 0, in which the rows and columns that we count on would not exist.
        const int32_t mode = out->Mode->Mode;
        out->Reset(out, false);
        if (out->Mode->Mode != mode) out->SetMode(out, mode);
    }
    ClearConsole(kNormalText);
    MarkScreenDirty();
}

void InvalidateShownScreen() {
    Fill(console.shown, {});
}

std::unique_ptr<ShadowScreen> SaveTextScreen() {
    return std::make_unique<ShadowScreen>(console.live);
}

void RestoreTextScreen(std::unique_ptr<ShadowScreen> saved) {
    if (!saved) return;
    console.live = *saved;
    InvalidateShownScreen();
    MarkScreenDirty();
    FlushShadowScreen();
}

void MarkRowsDirty(size_t first, size_t last) {
    if (first > last) std::swap(first, last);
    const RowRange before = console.dirty.value_or(RowRange{first, last});
    console.dirty = RowRange{std::min(first, before.first), std::max(last, before.last)};
}

void MarkScreenDirty() {
    MarkRowsDirty(0, kLargestGrid.rows - 1);
}

void FlushShadowScreen() {
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* out = SystemTable().ConOut;
    if (!out || !console.dirty) return;
    const RowRange dirty = *std::exchange(console.dirty, std::nullopt);
    const size_t lastRow = consoleSize.rows - 1;
    CellWriter writer(*out);
    for (size_t row = dirty.first; row <= std::min(dirty.last, lastRow); ++row) {
        if (console.live[row] == console.shown[row]) continue;
        // Writing the bottom-right cell would scroll the console.
        const size_t columns = consoleSize.columns - (row == lastRow ? 1 : 0);
        writer.WriteChanges(row, std::span(console.live[row]).first(columns), console.shown[row]);
        console.shown[row] = console.live[row];
    }
}

}  // namespace foyer
