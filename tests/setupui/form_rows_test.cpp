// The rows of a form page as they stand on the screen.
#include "base/event.h"
#include "gui/text/label.h"
#include "gui/widgets/controls/image_buttons.h"
#include "setupui/model/page_display.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

class FormRows : public SetupTest, public testing::WithParamInterface<const char*> {};

// A timing row keeps a column for each channel's read-out, whether or not that channel has a module, so that its
// setting lines up with the settings of the rows that have no read-out.
TEST_P(FormRows, TimingSettingsLineUpWithOrWithoutAReadout) {
    EnterSetup(GetParam());
    Open({u"Tuning", u"DRAM Timing Control"});
    const ModelNode* prompt = FindNode(*ShownPage(), [](ModelNode& node) {
        return node.Kind() == WidgetKind::TextLabel && node.ShownValue() == SettingValue(u"CAS# Latency (tCL)");
    });
    ASSERT_NE(prompt, nullptr);
    std::vector<int> places;
    size_t readouts = 0;
    for (const Ref<ModelNode>& row : prompt->Parent()->Parent()->Children()) {
        if (row->ShownState() == WidgetState::Hidden) continue;  // the other memory controller's timings
        for (const Ref<ModelNode>& part : row->Children()) {
            if (part->Kind() == WidgetKind::ComboBox) places.push_back(part->GetView()->GetAbsX());
            // A read-out's title wraps within its column rather than running into the setting.
            if (part->Kind() == WidgetKind::TitledImageButton) {
                ++readouts;
                EXPECT_LE(part->WidgetAs<CTitledImageButton>()->GetLabel()->GetView()->GetWidth(), 60);
            }
        }
    }
    EXPECT_GE(readouts, 10u);
    ASSERT_GT(places.size(), 10u) << testing::PrintToString(places);
    EXPECT_EQ(std::ranges::count(places, places.front()), std::ssize(places)) << testing::PrintToString(places);
}

INSTANTIATE_TEST_SUITE_P(Channels, FormRows, testing::Values("channels=a", "channels=b", "channels=ab"));

// Another driver's questions in a refresh group, which the driver signals when the pump that they describe changes.
class RefreshGroupRows : public SetupTest {
protected:
    static constexpr EFI_GUID kPumpGuid = "6B1D3F58-2C94-4E7A-B0D5-93A8E4C1F726"_guid;
    static constexpr EFI_GUID kPumpGroup = "E2C47A19-5D3B-4F86-9A0E-71B5C8D2F394"_guid;

    RefreshGroupRows() {
        using namespace ifr;
        const Ops inGroup = Op(EFI_IFR_REFRESH_ID_OP, kPumpGroup);
        pump.storage = {40, 1};
        pump.Publish(
            FormSet(kPumpGuid,
                    {VarStore(1, kPumpGuid, "Pump", 2),
                     Form(1, {Numeric({.id = 1, .prompt = 3}, inGroup),
                              OneOf({.id = 2, .offset = 1, .prompt = 4}, {Option(5, 1), Option(6, 2), inGroup})})}),
            {{kFormSetTitle, u"Pump Settings"}, {3, u"Pump Speed"}, {4, u"Pump Mode"}, {5, u"Quiet"}, {6, u"Full"}});
    }

    FormDriver pump{kPumpGuid};
};

TEST_F(RefreshGroupRows, ShowTheirNewValuesOnceTheGroupIsSignalled) {
    EnterSetup();
    Open({u"Advanced", u"Pump Settings"});
    EXPECT_EQ(std::tuple(ValueOf(u"Pump Speed"), ValueOf(u"Pump Mode")), std::tuple(u"40", u"Quiet"));
    pump.storage = {55, 2};
    RunInSetup([] { SignalEventGroup(kPumpGroup); });
    EXPECT_EQ(std::tuple(ValueOf(u"Pump Speed"), ValueOf(u"Pump Mode")), std::tuple(u"55", u"Full"));
    SaveScreenshot("refresh_group_rows");
}

// Rows that their conditions hide still hear the page timer: a fault code that shows only while it is not 0 appears
// when its storage, read again, says so, and an action under "suppress if ... == 11" asks its driver all the same.
class HiddenRows : public SetupTest {
protected:
    static constexpr EFI_GUID kPumpGuid = "0C5E9A47-3B82-4D1F-A6E3-58B27F9D4C10"_guid;
    static constexpr uint16_t kPoll = 2;

    HiddenRows() {
        using namespace ifr;
        const Ops everySecond = RawOp(EFI_IFR_REFRESH_OP, AsBytes(uint8_t{1}));
        const Ops fault = SuppressIf(EqIdVal(1, 0), Numeric({.id = 1, .prompt = 3}, everySecond));
        const Ops mode = Numeric({.id = 3, .offset = 1, .prompt = 4});
        const Ops poll = SuppressIf(EqIdVal(3, 11), Action({.id = kPoll, .flags = EFI_IFR_FLAG_CALLBACK, .prompt = 5}));
        pump.storage = {0, 11};
        pump.Publish(FormSet(kPumpGuid, {VarStore(1, kPumpGuid, "Pump", 2), Form(1, {fault, mode, poll})}),
                     {{kFormSetTitle, u"Pump Settings"}, {3, u"Pump Fault"}, {4, u"Pump Mode"}, {5, u"Poll Pump"}});
    }

    long Polls() const {
        return std::ranges::count_if(pump.calls, [](const FormDriver::Call& call) {
            return call.questionId == kPoll && call.action == EFI_BROWSER_ACTION_CHANGING;
        });
    }

    FormDriver pump{kPumpGuid};
};

TEST_F(HiddenRows, AreRefreshedAndComeBackWhenTheirStorageSaysSo) {
    EnterSetup();
    Open({u"Advanced", u"Pump Settings"});
    ASSERT_TRUE(Shows(u"Pump Mode"));
    EXPECT_FALSE(Shows(u"Pump Fault"));
    EXPECT_FALSE(Shows(u"Poll Pump"));

    const long polls = Polls();
    Machine().RunFor(3s);
    EXPECT_GE(Polls(), polls + 2) << "the hidden action is still asked";

    pump.storage[0] = 4;
    Machine().RunFor(2s);
    EXPECT_TRUE(Shows(u"Pump Fault"));
    EXPECT_EQ(ValueOf(u"Pump Fault"), u"4");
}

}  // namespace
}  // namespace foyer::test
