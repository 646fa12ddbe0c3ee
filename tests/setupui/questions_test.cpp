// How setup reads another driver's questions into its widgets.
#include "setupui/bridge/question.h"
#include "tests/engine/settings_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;

class Questions : public SettingsTest {};

// A one-of whose stored value is none of its options is set to one, in its whole width.
TEST_F(Questions, AOneOfIsCorrectedInItsWholeWidth) {
    constexpr uint8_t kWide = EFI_IFR_TYPE_NUM_SIZE_32;
    const Ops options = {Option(1, 0x30000, 0, kWide), Option(2, 0x20000, 0, kWide)};
    Open(Form(1, {OneOf({.id = 1}, options, kWide),
                  OneOf({.id = 2, .offset = 4}, {options, Default(0, 0x30000, kWide)}, kWide)}),
         {0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(ReadQuestionSetting(Question(1)), SettingValue(OptionIndex{1}));
    EXPECT_EQ(ReadQuestionSetting(Question(2)), SettingValue(OptionIndex{0}));
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(0, 0, 2, 0, 0, 0, 3, 0));
}

}  // namespace
}  // namespace foyer::test
