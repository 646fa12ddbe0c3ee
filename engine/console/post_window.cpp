#include "engine/console/post_window.h"

#include <algorithm>

#include "engine/console/text_drawing.h"
#include "engine/console/text_layout.h"

namespace foyer {
namespace {

struct PostWindow {
    PostCursor cursor;
    size_t top = 0;
    size_t rowLimit = 24;  // the window's last row
    size_t columnLimit = 80;
    bool active = false;  // until then, messages only gather in the shadow screen
};

PostWindow window;

// Text keeps off the console's last row, so on a console of 25 rows or fewer the window ends above it.
size_t LastRow() {
    const size_t rows = ConsoleSize().rows;
    return std::min(window.rowLimit, rows > 1 ? rows - 2 : 0);
}

void ScrollCursorIntoWindow() {
    if (window.cursor.row <= LastRow()) return;
    ScrollPostMessageArea();
    window.cursor.row = LastRow();
    window.cursor.column = 0;
}

void NewLine() {
    window.cursor.column = 0;
    ++window.cursor.row;
}

// What does not fit before the right edge goes on in the next row.
void PrintLine(std::u16string_view line, size_t rightEdge) {
    PostCursor& cursor = window.cursor;
    for (;;) {
        ScrollCursorIntoWindow();
        size_t count = CharsFittingColumns(line, rightEdge - std::min(cursor.column, rightEdge));
        if (cursor.column == 0) count = std::max<size_t>(count, 1);
        const std::u16string_view piece = line.substr(0, count);
        WriteTextAt(cursor.column, cursor.row, piece, cursor.attribute);
        MarkRowsDirty(window.top, cursor.row);
        cursor.column += TextColumns(piece);
        line.remove_prefix(piece.size());
        if (line.empty()) return;
        NewLine();
    }
}

// Moves the messages to a new top row. The oldest give way when there is not room for all.
void MoveMessages(size_t top) {
    const size_t end = std::clamp(window.cursor.row, window.top, kLargestGrid.rows);
    const size_t count = std::min(end - window.top, LastRow() + 1 - top);
    const std::unique_ptr<ShadowScreen> before = SaveTextScreen();
    for (size_t row = window.top; row < end; ++row) LiveScreen()[row].fill(kBlankCell);
    std::copy_n(before->begin() + (end - count), count, LiveScreen().begin() + top);
    window.top = top;
    window.cursor.row = top + count;
}

}  // namespace

PostCursor& PostMessageCursor() {
    return window.cursor;
}

void ResetPostMessageWindow() {
    window = {};
}

void SetPostMessageWindow(size_t firstRow) {
    firstRow = std::min(firstRow, LastRow());
    // Messages written before the console became smaller may reach below the window.
    if (!window.active && (firstRow != window.top || window.cursor.row > LastRow() + 1)) MoveMessages(firstRow);
    window.active = true;
    if (window.cursor.row <= window.top) return;
    MarkRowsDirty(window.top, window.cursor.row - 1);
    FlushShadowScreen();
}

void PrintPostMessageText(std::u16string_view text, PostTextFlow flow) {
    const size_t columns = ConsoleSize().columns;
    const size_t rightEdge = flow == PostTextFlow::Window ? std::min(window.columnLimit, columns) : columns;
    std::vector<std::u16string_view> lines = SplitLines(text);
    // A message ends its last line anyway.
    if (flow == PostTextFlow::Window && lines.size() > 1 && lines.back().empty()) lines.pop_back();

    for (size_t i = 0; i < lines.size(); ++i) {
        PrintLine(lines[i], rightEdge);
        if (flow == PostTextFlow::Window || i + 1 < lines.size()) NewLine();
    }
    if (window.active) FlushShadowScreen();
}

void ScrollPostMessageArea() {
    if (window.top >= LastRow()) return;
    ShadowScreen& screen = LiveScreen();
    for (size_t row = window.top; row < LastRow(); ++row) {
        std::copy_n(screen[row + 1].begin(), window.columnLimit, screen[row].begin());
    }
    for (TextCell& cell : screen[LastRow()]) cell.character = u' ';
}

void ReflowShadowScreenWidth(size_t columns) {
    for (auto& row : LiveScreen()) std::fill(row.begin() + std::min(columns, row.size()), row.end(), kBlankCell);
}

}  // namespace foyer
