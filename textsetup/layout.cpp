#include "textsetup/layout.h"

#include "boot/ports.h"
#include "engine/textui/decorations.h"

namespace foyer {
namespace {

constexpr uint8_t kBlueOnGrey = 0x71;
constexpr uint8_t kWhiteOnBlue = 0x1F;
constexpr uint8_t kGreyOnBlue = 0x17;

// The main frame ends a row above the border, as the navigation frame beside it does.
constexpr TextScreenLayout kNarrow = {24,
                                      {{
                                          {{1, 3, 51, 19}, kBlueOnGrey},
                                          {{0, 0, 80, 1}, kWhiteOnBlue},
                                          {{54, 3, 25, 9}, kBlueOnGrey},
                                          {{54, 13, 25, 9}, kBlueOnGrey},
                                          {{0, 1, 80, 1}, kGreyOnBlue},
                                          {{0, 23, 80, 1}, kGreyOnBlue},
                                      }}};

constexpr TextScreenLayout kWide = {37,
                                    {{
                                        {{1, 3, 64, 26}, kBlueOnGrey},
                                        {{0, 0, 100, 1}, kWhiteOnBlue},
                                        {{67, 3, 32, 11}, kBlueOnGrey},
                                        {{67, 16, 32, 13}, kBlueOnGrey},
                                        {{0, 1, 100, 1}, kGreyOnBlue},
                                        {{0, 30, 100, 1}, kGreyOnBlue},
                                    }}};

}  // namespace

void SelectTextScreenLayout() {
    SelectTextMode();
}

bool IsWideTextScreen() {
    return ConsoleSize().columns == kLargestGrid.columns;
}

const TextScreenLayout& TextLayout() {
    return IsWideTextScreen() ? kWide : kNarrow;
}

void DrawScreenBorder() {
    const TextScreenLayout& layout = TextLayout();
    const TextRect& bottom = layout[FrameType::Bottom].area;
    const TextRect& navigation = layout[FrameType::Navigation].area;
    const size_t top = layout[FrameType::Main].area.top - 1;
    const TextRect body = {0, top, bottom.width, bottom.top - top};
    const TextRect side = {navigation.left - 1, top, navigation.width + 2, body.height};
    BlankArea(body, kBlueOnGrey);
    DrawBoxFrame(body);
    DrawBoxFrame(side);
    DrawSeparator(side, navigation.top - 1);
    WriteGlyphs(side.left, top, u'┬', 1);
    WriteGlyphs(side.left, bottom.top - 1, u'┴', 1);
}

}  // namespace foyer
