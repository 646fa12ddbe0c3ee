// The board's pointer driver reads the toolkit's adapter record by the record's layout.
#include "board/pointer/pointer_driver.h"

#include "base/protocol.h"
#include "board/options.h"
#include "gui/application.h"
#include "gui/gui_state.h"
#include "tests/firmware/machine.h"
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

// The bench times the answer to a move up to its last Blt, and a line of the log takes about as long as that answer:
// the line comes once the caller asks for more, after the pass that answered.
TEST_F(PointerDriver, TracesTheAdapterReadingOnlyWhenTheCallerAsksForMore) {
    board::SetCommandLine("trace-input");
    ASSERT_EQ(board::InstallPointerDriver(), EFI_SUCCESS);
    Settle();
    const std::string line = "input: adapter at 100,200 of ";
    QueuePointer({100, 200});
    CGuiState::GetInstance().RunMainPass();
    EXPECT_EQ(DebugLog().find(line), std::string::npos) << "written while the move was answered";
    CGuiState::GetInstance().RunMainPass();
    EXPECT_NE(DebugLog().find(line), std::string::npos);
}

}  // namespace
}  // namespace foyer::test
