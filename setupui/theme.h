// The look that all pages share: the palette, and the styles of their common parts. A page's file says
// `using namespace theme;`, which also brings in the words of styles and page tables.
#pragma once

#include "generated/images.h"
#include "gui/gfx/colour.h"
#include "gui/text/font_table.h"
#include "gui/widgets/style_words.h"
#include "setupui/model/page_table.h"

namespace foyer::theme {

using namespace style;

inline constexpr Colour kGround = 0xFF0B0E13;
inline constexpr Colour kPanel = 0xFF151A22;
inline constexpr Colour kRaised = 0xFF1F2630;
inline constexpr Colour kHairline = 0xFF2E3846;
inline constexpr Colour kOutline = 0xFF3D4A5B;  // of fields at rest

inline constexpr Colour kWhite = gfx::kWhite;
inline constexpr Colour kText = 0xFFF2F5F8;
inline constexpr Colour kSecondaryText = 0xFF9AA7B6;
inline constexpr Colour kDisabledText = 0xFF5B6673;

inline constexpr Colour kAccent = 0xFF1CECFE;
inline constexpr Colour kAmber = 0xFFF2B700;
inline constexpr Colour kFocusWash = gfx::WithAlpha(kAccent, 0x2E);
inline constexpr Colour kHoverWash = gfx::WithAlpha(kAccent, 0x12);

// In a style 0 means "not set", so this is how to say "nothing".
inline constexpr Colour kClear = 0x00000001;

inline constexpr Style kFullScreen = {Bounds(0, 0, 1024, 768)};
inline constexpr Style kHairlineFill = {Background(kHairline)};

// Labels. Each wraps at its width, and is as high as its text.
inline constexpr Style kBodyText = {FitHeight(), FontSize(14), TextColour(kText), DisabledColour(kDisabledText)};
inline constexpr Style kNoteText = {Like(kBodyText), FontSize(12), TextColour(kSecondaryText)};

inline constexpr Style kCentredText = {TextAlign(TextPlacement::Centre), TextAlignVertical(TextPlacement::Centre)};

// A button that is only its text until the pointer or the focus comes.
inline constexpr Style kFlatButton = {
    FontSize(14),         TextAlignVertical(TextPlacement::Centre),
    TextColour(kText),    DisabledColour(kDisabledText),
    HoverColour(kAccent), HoverFocusColour(kAccent),
    FocusColour(kAccent),
};

// The box of edit fields and combo boxes.
inline constexpr Style kFieldFrame = {
    DrawFrameFill(),
    DrawFrameBorder(),
    DrawFrameShadow(false),
    FrameFill(kRaised),
    FocusFrameFill(kGround),
    HoverFrameFill(kRaised),
    HoverFocusFrameFill(kGround),
    DisabledFrameFill(kPanel),
    FrameBorder(kOutline),
    FocusFrameBorder(kAccent),
    HoverFrameBorder(kSecondaryText),
    HoverFocusFrameBorder(kAccent),
    DisabledFrameBorder(kHairline),
};
inline constexpr Style kFieldText = {
    FontSize(14),        TextColour(kText),        FocusColour(kWhite),
    HoverColour(kWhite), HoverFocusColour(kWhite), DisabledColour(kDisabledText),
};
inline constexpr Style kEditField = {Like(kFieldFrame), Like(kFieldText), Height(30), TextX(11),
                                     TextAlign(TextPlacement::Centre)};

// The rows of a drop-down, or of an option list that serves as one.
inline constexpr Style kDropDownRows = {
    ListBackground(kRaised),      ListFocusBackground(kRaised),     ListHoverBackground(kRaised),
    RowTextColour(kText),         RowBackground(kRaised),           RowFocusColour(kGround),
    RowFocusBackground(kAccent),  RowHoverColour(kAccent),          RowHoverBackground(kHairline),
    RowHoverFocusColour(kGround), RowHoverFocusBackground(kAccent),
};

inline constexpr Style kComboField = {
    Like(kEditField),
    Like(kDropDownRows),
    TextRightMargin(4),
    Margins(2, 0),
    DropButtonWidth(18),
    DropButtonHeight(18),
    ImageId(art::kDropArrow),
    FocusImageId(art::kDropArrowLit),
    HoverImageId(art::kDropArrowLit),
};

// The board's logo, at the top left of the full-screen pages.
inline constexpr Style kLogo = {Bounds(22, 7, 89, 35), ImageId(art::kLogo)};

inline constexpr Style kSwitch = {
    Size(126, 30),
    Like(kFieldText),
    FontSize(13),
    OnImageId(art::kSwitchOn),
    OffImageId(art::kSwitchOff),
    OnHoverImageId(art::kSwitchOnLit),
    OffHoverImageId(art::kSwitchOffLit),
    OnFocusImageId(art::kSwitchOnLit),
    OffFocusImageId(art::kSwitchOffLit),
    OnHoverFocusImageId(art::kSwitchOnLit),
    OffHoverFocusImageId(art::kSwitchOffLit),
    OnDisabledImageId(art::kSwitchOnDim),
    OffDisabledImageId(art::kSwitchOffDim),
};

// Dialogs: the dimmed screen, a band across it, white text and outlined buttons.

inline constexpr Colour kBand = 0xFF2B2C2D;
inline constexpr Colour kDialogFocus = 0xCC1CECFE;
inline constexpr Colour kDialogDisabled = 0xFF727271;
inline constexpr Colour kDialogRule = 0xFF777777;

inline constexpr Style kDimLayer = {Like(kFullScreen), Background(gfx::kBlack), Opacity(70)};
inline constexpr Style kDialogBand = {Bounds(0, 229, 1024, 350), Background(kBand)};
inline constexpr Style kDialogTitle = {Like(kBodyText), FontSize(18), FontFamily(kRegularFontGuid), TextColour(kWhite)};
inline constexpr Style kDialogText = {Like(kBodyText), TextColour(kWhite), DisabledColour(kDialogDisabled)};

inline constexpr Style kDialogButton = {
    Size(130, 35),
    Like(kCentredText),
    FontSize(14),
    TextColour(kWhite),
    HoverColour(kAccent),
    FocusColour(kWhite),
    HoverFocusColour(kWhite),
    DisabledColour(kDialogDisabled),
    DrawFrameFill(),
    DrawFrameBorder(),
    DrawFrameShadow(),
    FrameBorder(kWhite),
    FocusFrameBorder(kDialogFocus),
    HoverFrameBorder(kDialogFocus),
    HoverFocusFrameBorder(kDialogFocus),
    DisabledFrameBorder(kDialogDisabled),
    FrameFill(kClear),
    HoverFrameFill(kClear),
    DisabledFrameFill(kClear),
    FocusFrameFill(kDialogFocus),
    HoverFocusFrameFill(kDialogFocus),
};

}  // namespace foyer::theme
