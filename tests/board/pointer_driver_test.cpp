// The board's pointer driver reads the toolkit's adapter record by the record's layout.
#include "board/pointer/pointer_driver.h"

#include "base/protocol.h"
#include "gui/application.h"
#include "tests/support/gui.h"

namespace foyer::test {
namespace {

using board::AdapterReading;

class PointerDriver : public GuiTest {};

TEST_F(PointerDriver, ReadsWhereTheAdapterSawThePointerAtTheEndOfEachPass) {
    const AdapterReading::Pair screen = {CApplication::GetInstance().GetScreenWidth(),
                                         CApplication::GetInstance().GetScreenHeight()};
    const std::pair<TabletReport, AdapterReading> kPasses[] = {
        {{.x = 0, .y = 0}, {true, {0, 0}, PointerState::Released, screen}},
        {{TabletReport::kLeft, 0, 0}, {true, {0, 0}, PointerState::Left, screen}},
        {{TabletReport::kRight, TabletReport::kAxisRange / 2, TabletReport::kAxisRange / 4},
         {true, {screen.x / 2, screen.y / 4}, PointerState::Right, screen}},
        {{TabletReport::kMiddle, TabletReport::kAxisRange - 1, TabletReport::kAxisRange - 1},
         {true, {screen.x - 1, screen.y - 1}, PointerState::Third, screen}},
    };
    for (size_t pass = 0; pass < std::size(kPasses); ++pass) {
        board::QueueTabletReport(kPasses[pass].first);
        Settle();
        EXPECT_EQ(board::LastAdapterReading(), kPasses[pass].second) << "report " << pass;
    }
}

}  // namespace
}  // namespace foyer::test
