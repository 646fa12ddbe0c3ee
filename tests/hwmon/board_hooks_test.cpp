// The board's hook members: a reset that another driver asks for, and the flag cleared before setup resets.
#include "hwmon/board_hooks.h"

#include "base/protocol.h"
#include "board/platform/chipset.h"
#include "foyer/hwmon_chip.h"
#include "tests/support/hwmon.h"

namespace foyer::test {
namespace {

class BoardHooks : public HwMonTest {};

TEST_F(BoardHooks, AResetRequestResetsOnceAndIsCleared) {
    StartBoard("reset-request=0");
    Guest guest([] { ResetRequestHook(); });
    EXPECT_EQ(guest.State(), GuestState::Reset);
    EXPECT_EQ(LocateProtocol<ResetRequestProtocol>()->pending, 0);

    Guest again([] { ResetRequestHook(); });
    EXPECT_EQ(again.State(), GuestState::Returned);
}

TEST_F(BoardHooks, WithoutARequestNothingHappens) {
    StartBoard();
    Guest guest([] { ResetRequestHook(); });
    EXPECT_EQ(guest.State(), GuestState::Returned);
    RemoveProtocol(ResetRequestProtocol::kGuid);
    Guest without([] { ResetRequestHook(); });
    EXPECT_EQ(without.State(), GuestState::Returned);
}

TEST_F(BoardHooks, TheSetupFlagIsClearedAndTheOtherBitsKept) {
    StartBoard();
    ASSERT_EQ(board::ExtendedCmos(0x84), 0x03);
    ClearCmosFlagHook();
    EXPECT_EQ(board::ExtendedCmos(0x84), 0x01);
}

}  // namespace
}  // namespace foyer::test
