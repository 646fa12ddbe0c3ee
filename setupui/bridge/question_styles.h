// How the rows of a form page look.
#pragma once

#include "generated/images.h"
#include "setupui/theme.h"

namespace foyer::theme {

inline constexpr int kRowWidth = 816;
inline constexpr int kPromptWidth = 500;
inline constexpr int kValueWidth = 254;
inline constexpr int kTimingWidth = 50;
inline constexpr int kVoltageWidth = 60;
inline constexpr int kLineHeight = 25;
inline constexpr int kFieldHeight = 30;
inline constexpr int kReadoutHeight = 28;

inline constexpr Colour kInformationText = 0xFFB5B5B6;
inline constexpr Colour kSubtitleText = 0xFF9FA0A0;

inline constexpr Style kTextRow = {Width(kRowWidth), FitHeight(), LeftMargin(50)};
inline constexpr Style kQuestionRow = {Like(kTextRow), TopMargin(5), RowSpacing(10), FocusBackground(kFocusWash),
                                       HoverBackground(kHoverWash)};
inline constexpr Style kSubmenuRow = {Like(kQuestionRow), LeftMargin(35)};
inline constexpr Style kBackRow = {Like(kQuestionRow), LeftMargin(23), ColumnSpacing(5)};

inline constexpr Style kLine = {Like(kBodyText), FixedHeight(kLineHeight), TextAlignVertical(TextPlacement::Centre)};
inline constexpr Style kPrompt = {Like(kLine), Width(kPromptWidth), TextColour(kWhite)};
// A prompt beside read-outs stands as high as they do.
inline constexpr Style kReadoutPrompt = {Like(kPrompt), FixedHeight(kReadoutHeight)};
inline constexpr Style kPromptButton = {Like(kFlatButton), Size(700, kLineHeight), TextColour(kWhite),
                                        FocusColour(kWhite), SingleLine()};
inline constexpr Style kSubmenuArrow = {Size(15, kFieldHeight), ImageId(art::kSubmenuArrow)};
inline constexpr Style kBackArrow = {Size(22, kFieldHeight), ImageId(art::kBackArrow)};
inline constexpr Style kBackButton = {Like(kPromptButton), Width(736), FontFamily(kMediumFontGuid)};

inline constexpr Style kSubtitle = {Like(kLine), Width(300), FontFamily(kMediumFontGuid), TextColour(kSubtitleText)};
inline constexpr Style kTextPrompt = {Like(kLine), Width(kPromptWidth), TextColour(kInformationText)};
inline constexpr Style kTextValue = {Like(kLine), Width(kValueWidth), Margins(4, 0)};
inline constexpr Style kSeparatorLine = {Size(750, 10), TextColour(kSubtitleText), Opacity(0x50)};

// A form that is a table of short names and long texts.
inline constexpr Style kTableHeading = {Like(kSubtitle), Width(750)};
inline constexpr Style kTableName = {Like(kTextPrompt), Width(250)};
inline constexpr Style kTableValue = {Like(kTextValue), Width(500)};

// A read-out keeps its place when a channel without a module has nothing to say, so the settings stay in line.
inline constexpr Style kTimingReadout = {Size(kTimingWidth, kReadoutHeight), FontSize(12)};
inline constexpr Style kLaterTimingReadout = {Like(kTimingReadout), FontSize(10)};
inline constexpr Style kVoltageReadout = {Like(kTimingReadout), Width(kVoltageWidth)};

inline constexpr Style kEditValue = {Like(kEditField), Width(kValueWidth), AutoCommit()};
inline constexpr Style kChoiceValue = {Like(kComboField), Width(kValueWidth)};
inline constexpr Style kSwitchValue = {Like(kSwitch)};

inline constexpr Style kDateTimeValue = {
    Like(kFieldFrame),
    Like(kFieldText),
    Size(kValueWidth, kFieldHeight),
    FitHeight(),
    TextX(11),
    TextAlign(TextPlacement::Start),  // in line with the other questions' values
    FieldWidth(78),                   // three to a line: up arrows, fields, down arrows
    FieldHeight(24),
    LeftMargin(6),
    TopMargin(4),
    ColumnSpacing(2),
    RowSpacing(4),
    UpArrowId(art::kStepUp),
    UpArrowHoverId(art::kStepUpLit),
    UpArrowFocusId(art::kStepUpLit),
    DownArrowId(art::kDropArrow),
    DownArrowHoverId(art::kDropArrowLit),
    DownArrowFocusId(art::kDropArrowLit),
};

}  // namespace foyer::theme
