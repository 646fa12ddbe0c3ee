/*
 * Implements the UEFI text output protocol on a grid of cells, so that tests can read back what
 * was printed. OutputString interprets control characters and sends the rest through PutCell,
 * which wraps and scrolls by way of LineFeed; the query functions at the end rebuild text from the
 * cells. Everything shares the mode record and the rows. ClearScreen gives the rows the size of
 * the current mode, so it has to run after each mode change and before the first output.
 */
#include "tests/firmware/text_screen.h"

#include <algorithm>

#include "base/text.h"
#include "tests/firmware/internal.h"
#include "uefi/console.h"
#include "uefi/hii_packages.h"

namespace foyer::test {
namespace {

using Output = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;
using Row = std::vector<TextCell>;

struct TextMode {
    int32_t columns, rows;
};
// The index is the mode number that QueryMode and SetMode take.
constexpr TextMode kModes[] = {{80, 25}, {80, 50}, {100, 31}, {128, 40}};

// The protocol instance points to this record, so callers see the cursor and the attribute change
// as text is written.
EFI_SIMPLE_TEXT_OUTPUT_MODE mode{std::size(kModes), 0, EFI_LIGHTGRAY, 0, 0, false};
[[clang::no_destroy]] std::vector<Row> rows;

TextMode Size() {
    return kModes[mode.Mode];
}

TextCell CellOf(char16_t character) {
    // The wide bit is a state of the output, not a colour, so it is kept out of the cell.
    return {character, static_cast<uint8_t>(mode.Attribute & ~EFI_WIDE_ATTRIBUTE)};
}

void LineFeed() {
    // Moves down without touching the column; a new line at the left edge also needs a carriage
    // return. On the last row the cursor stays and the grid scrolls instead.
    if (mode.CursorRow + 1 < Size().rows) {
        ++mode.CursorRow;
        return;
    }
    rows.erase(rows.begin());
    rows.emplace_back(Size().columns, CellOf(u' '));
}

void PutCell(char16_t character) {
    rows[mode.CursorRow][mode.CursorColumn] = CellOf(character);
    // Wrapping happens as soon as a row is full, not at the next character. Writing column 79 of
    // 80 puts the cursor at column 0 of the next row, and in the bottom right cell it scrolls the
    // screen.
    if (++mode.CursorColumn < Size().columns) return;
    mode.CursorColumn = 0;
    LineFeed();
}

EFI_STATUS EFIAPI OutputString(Output*, const char16_t* text) {
    for (const char16_t character : std::u16string_view(text)) {
        switch (character) {
        case CHAR_CARRIAGE_RETURN: mode.CursorColumn = 0; break;
        case CHAR_LINEFEED: LineFeed(); break;
        // Only moves the cursor, stopping at column 0; the cell keeps its character.
        case CHAR_BACKSPACE: mode.CursorColumn = std::max(mode.CursorColumn - 1, 0); break;
        // The width switches take up no cell and stay in force across calls.
        case WIDE_CHAR: mode.Attribute |= EFI_WIDE_ATTRIBUTE; break;
        case NARROW_CHAR: mode.Attribute &= ~EFI_WIDE_ATTRIBUTE; break;
        default:
            PutCell(character);
            // The 0 marks the right half, which TextFrom leaves out.
            if (mode.Attribute & EFI_WIDE_ATTRIBUTE) PutCell(0);
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI TestString(Output*, const char16_t*) {
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClearScreen(Output*) {
    rows.assign(Size().rows, Row(Size().columns, CellOf(u' ')));
    mode.CursorColumn = mode.CursorRow = 0;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI QueryMode(Output*, size_t number, size_t* columnCount, size_t* rowCount) {
    if (number >= std::size(kModes)) return EFI_UNSUPPORTED;
    *columnCount = kModes[number].columns;
    *rowCount = kModes[number].rows;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(Output* self, size_t number) {
    if (number >= std::size(kModes)) return EFI_UNSUPPORTED;
    // Comes before any change, so an injected failure keeps the old mode and the text on the
    // screen.
    RETURN_IF_ERROR(InjectedFault(Service::SetTextMode));
    mode.Mode = static_cast<int32_t>(number);
    // ClearScreen takes its size from mode.Mode, which must be set by now.
    return ClearScreen(self);
}

EFI_STATUS EFIAPI SetAttribute(Output*, size_t attribute) {
    if (attribute > UINT8_MAX) return EFI_UNSUPPORTED;
    // Replaces the whole attribute, the wide bit included.
    mode.Attribute = static_cast<int32_t>(attribute);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Reset(Output* self, bool) {
    // Set before clearing, as the blank cells take the current attribute.
    mode.Attribute = EFI_LIGHTGRAY;
    mode.Mode = 0;
    return ClearScreen(self);
}

EFI_STATUS EFIAPI SetCursorPosition(Output*, size_t column, size_t row) {
    // The row is tested first because the column test indexes with it.
    if (row >= rows.size() || column >= rows[row].size()) return EFI_UNSUPPORTED;
    mode.CursorColumn = static_cast<int32_t>(column);
    mode.CursorRow = static_cast<int32_t>(row);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI EnableCursor(Output*, bool visible) {
    mode.CursorVisible = visible;
    return EFI_SUCCESS;
}

Output output{Reset,        OutputString, TestString,        QueryMode,    SetMode,
              SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, &mode};

std::u16string TextFrom(size_t column, size_t row) {
    std::u16string text;
    for (const TextCell& cell : std::span(rows.at(row)).subspan(column)) {
        if (cell.character != 0) text += cell.character;
    }
    return text;
}

}  // namespace

TextCell ScreenCell(size_t column, size_t row) {
    return rows.at(row).at(column);
}

std::u16string ScreenRow(size_t row) {
    const std::u16string text = TextFrom(0, row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(u' ') + 1);
}

std::optional<TextPosition> FindOnScreen(std::u16string_view text) {
    for (size_t row = 0; row < rows.size(); ++row) {
        if (TextFrom(0, row).find(text) == std::u16string::npos) continue;
        // An index into the text is not a column: after a wide character in columns 0 and 1, the
        // next one has index 1 but column 2. So each column is tried in turn; the loop needs no
        // bound because the row is known to contain the text.
        for (size_t column = 0;; ++column) {
            if (rows[row][column].character != 0 && TextFrom(column, row).starts_with(text)) return {{column, row}};
        }
    }
    return std::nullopt;
}

bool ScreenShows(std::u16string_view text) {
    return FindOnScreen(text).has_value();
}

std::string ScreenDump() {
    std::string dump;
    for (size_t row = 0; row < rows.size(); ++row) dump += '\n' + Narrow(ScreenRow(row));
    return dump;
}

void InstallTextScreen(EFI_SYSTEM_TABLE& system) {
    // Gives the grid its first rows; until then it is empty and PutCell would have nothing to
    // write to.
    ClearScreen(&output);
    system.ConsoleOutHandle = system.StandardErrorHandle = Publish(nullptr, output);
    system.ConOut = system.StdErr = &output;
}

}  // namespace foyer::test
