// What all dialogs are made of: a page that dims the screen, a band across it, and buttons at the band's foot.
//
//     constexpr PageTableRow kRows[] = {
//         {0, Label(str::kTitle), {Like(kDialogTitle), Bounds(225, 239, 600, 30)}},
//         {0, Button(str::kCancel, CloseDialog), {Like(kDialogButton), Position(660, 534)}},
//     };
//     RunModalPage(*BuildDialog(kRows));  // waits for CloseDialog()
//     ShowDialog(BuildDialog(kRows));     // returns at once, and the buttons carry on
#pragma once

#include "setupui/model/page_display.h"
#include "setupui/theme.h"

namespace foyer {

namespace theme {

inline constexpr int kBandTop = 229;
inline constexpr int kBandHeight = 350;

// The dialogs that hold a list keep to a column in the middle of the screen.
inline constexpr int kDialogColumnX = 256;
inline constexpr int kDialogColumnWidth = 512;

// An edit field of a dialog: white text in a white outline, both lit by the focus, on the band itself.
inline constexpr Style kDialogField = {
    TextColour(kWhite),
    FocusColour(kAccent),
    DisabledColour(kDialogDisabled),
    DrawFrameBorder(),
    FrameBorder(kWhite),
    FocusFrameBorder(kDialogFocus),
    DisabledFrameBorder(kDialogDisabled),
    HoverFrameBorder(kDialogFocus),
    HoverFocusFrameBorder(kDialogFocus),
};

inline constexpr Style kDialogSeparator = {Size(kDialogColumnWidth, 10), TextColour(kDialogRule)};

inline constexpr Style kDialogList = {
    FontSize(14),
    MarginX(0),
    Spacing(0),
    TextColour(kWhite),
    FocusColour(kAccent),
    HoverColour(kAccent),
    RowTextColour(kWhite),
    RowBackground(kClear),
    RowFocusColour(kWhite),
    RowFocusBackground(gfx::WithAlpha(kAccent, 0x99)),
    RowHoverColour(kWhite),
    RowHoverBackground(gfx::WithAlpha(kAccent, 0x66)),
    RowHoverFocusColour(kWhite),
    RowHoverFocusBackground(gfx::WithAlpha(kAccent, 0x99)),
    DrawFrameFill(false),
    DrawFrameBorder(false),
    DrawFrameShadow(false),
};

}  // namespace theme

// Whether the on-screen keyboard stays above the dialog, for its edit fields, or is hidden while the dialog is up.
enum class DialogOverlay : uint8_t { Raised, Hidden };

// The rows of depth 0 stand on the page, above the band. With a height of 0 the rows bring a band of their own.
Ref<ModelNode> BuildDialog(std::span<const PageTableRow> rows, int bandHeight = theme::kBandHeight,
                           DialogOverlay overlay = DialogOverlay::Raised);

// Shows a dialog that is not modal, and keeps it until the next one takes its place.
void ShowDialog(Ref<ModelNode> dialog, ModelNode* focus = nullptr);

// A node that the dialog's own table names.
ModelNode& DialogPart(ModelNode& dialog, ItemId id);

// Fills an option list with lines, and puts its cursor on the first.
void SetListLines(ModelNode& list, std::vector<std::u16string> lines);

}  // namespace foyer
