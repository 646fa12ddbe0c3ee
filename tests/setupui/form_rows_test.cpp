// The rows of a form page as they stand on the screen.
#include "gui/text/label.h"
#include "gui/widgets/controls/image_buttons.h"
#include "setupui/model/page_display.h"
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

}  // namespace
}  // namespace foyer::test
