// The header and bottom-bar parts that the advanced view and the simplified page have in common.
#pragma once

#include "generated/strings.h"
#include "setupui/dialogs/date_time_dialog.h"
#include "setupui/dialogs/header_popups.h"
#include "setupui/model/tool_tip.h"
#include "setupui/pages/search_page.h"
#include "setupui/theme.h"

namespace foyer {

void ShowLightingTip(ModelNode& button);
void ShowFaqHint();
void HideFaqHint();

namespace theme {

inline constexpr Item kClock = Widget(WidgetKind::ClockDisplay).OnActivate(OpenDateTimeDialog);
inline constexpr Item kLanguageButton = Button(str::kLanguageButton, OpenLanguagePopup).Tip(str::kLanguageTip);
inline constexpr Item kSearchButton = Button(str::kSearchButton, HotKeySearch).Tip(str::kSearch, TipFit::KeptOnScreen);
inline constexpr Item kLightingButton =
    Button(str::kLightingButton, OpenLightingPopup).On(WidgetEvent::HoverBegan, ShowLightingTip);
inline constexpr Item kFaqButton = Button(str::kFaqButton, ShowFaqHint)
                                       .On(WidgetEvent::HoverBegan, ShowFaqHint)
                                       .On(WidgetEvent::HoverEnded, HideFaqHint);

// The lighting button has this id on both pages, so that F4 finds it.
inline constexpr ItemId kLightingButtonId = 0x1000;

inline constexpr Style kBackdrop = {Like(kFullScreen), ImageId(art::kBackdrop)};
inline constexpr Style kTitle = {Bounds(126, 19, 360, 19)};
inline constexpr Style kDivider = {Size(3, 24), ImageId(art::kDivider)};
inline constexpr Style kHeaderStrip = {Bounds(202, 41, 828, 30), ImageId(art::kHeaderStrip)};
inline constexpr Style kClockFrame = {Bounds(18, 43, 170, 36)};
inline constexpr Style kClockFace = {Size(170, 36), Like(kFlatButton), IconId(art::kGear)};
inline constexpr Style kHeaderBar = {Bounds(208, 46, 816, 20), StartOffset(6), Spacing(22)};

inline constexpr Style kHeaderButton = {
    Like(kFlatButton), Height(20),   ButtonWidth(220), FaceAutoSize(), IconSide(IconPlacement::Left),
    IconSize(18),      FontSize(13), ReportHover(),
};

inline constexpr Style kLanguageLook = {Like(kHeaderButton), IconId(art::kGlobe), FocusIconId(art::kGlobeLit),
                                        HoverIconId(art::kGlobeLit), HoverFocusIconId(art::kGlobeLit)};
inline constexpr Style kSearchLook = {Like(kHeaderButton), IconId(art::kSearch), FocusIconId(art::kSearchLit),
                                      HoverIconId(art::kSearchLit), HoverFocusIconId(art::kSearchLit)};
inline constexpr Style kLightingLook = {Like(kHeaderButton), IconId(art::kBulb), FocusIconId(art::kBulbLit),
                                        HoverIconId(art::kBulbLit), HoverFocusIconId(art::kBulbLit)};

// Four buttons and their dividers, at the bar's right end.
inline constexpr Style kBottomBar = {Bounds(0, 708, 1024, 29), Background(kPanel), LeftMargin(407), TopMargin(2),
                                     RowMode(RowNavigation::Arrows)};
inline constexpr Style kBottomButton = {Like(kFlatButton),
                                        Size(150, 26),
                                        Like(kCentredText),
                                        FontSize(13),
                                        FocusBackground(kFocusWash),
                                        HoverFocusBackground(kFocusWash),
                                        ReportHover()};

}  // namespace theme
}  // namespace foyer
