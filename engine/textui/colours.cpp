#include "engine/textui/colours.h"

#include <bit>

namespace foyer {
namespace {

constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kWhite = 0x0F;
constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnGrey = 0x70;

constexpr ColourScheme kBuiltIn = {
    .textBackground = kOnGrey,
    .textForeground = kGreyedForeground,
    .tabBackground = kOnGrey,
    .tabForeground = kBlue,
    .focusBackground = kOnGrey,
    .focusForeground = kWhite,
    .background = kOnGrey,
    .foreground = kBlue,
    .focusPromptBackground = kOnGrey,
    .focusPrompt = kWhite,
    .prompt = kBlue,
    .editBackground = kOnBlue,
    .editForeground = kWhite,
    .popupForeground = kWhite,
    .popupBackground = kOnBlue,
};

}  // namespace

ColourScheme CurrentColours() {
    return std::bit_cast<ColourScheme>(GetControlColors());
}

UiColors GetUiColors() {
    return std::bit_cast<UiColors>(kBuiltIn);
}

}  // namespace foyer
