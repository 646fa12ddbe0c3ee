#include "boot/flow/board_status.h"

#include "base/protocol.h"
#include "base/variable.h"
#include "boot/post/boot_graphics_table.h"
#include "engine/console/graphics_screen.h"
#include "engine/platform.h"
#include "engine/post_state.h"
#include "foyer/boot_protocols.h"
#include "foyer/setup_variable.h"

namespace foyer {
namespace {

constexpr uint8_t kFastBootWithoutInput = 2;
constexpr uint8_t kUrgentPostError = 11;

// A one-shot boot passes over ordinary errors. Tells whether the settings hold one that it may not.
bool NotifyForOneShot(BoardPostStatusProtocol& board) {
    SetupVariable setup{};
    CopyBytes(AsMutableBytes(setup), ReadVariable(kSetupVariableName, kSetupVariableGuid).ValueOr({}));
    if (setup.fastBoot && setup.fastBootInputSupport != kFastBootWithoutInput) board.Notify();
    board.errorPending = 0;
    return setup.postErrorPending == 1 && setup.postErrorCode == kUrgentPostError;
}

void AcknowledgeCmosFailure() {
    constexpr char16_t kName[] = u"CMOSfailflag";
    Result<CmosFailFlag> flag = ReadVariableAs<CmosFailFlag>(kName, kCmosFailureGuid);
    if (!flag || flag->failed != 1) return;
    flag->failed = 0;
    WriteVariable(kName, kCmosFailureGuid, kStoredRuntime, AsBytes(*flag));
}

void ShowBoardMessages(const BoardPostStatusProtocol& board) {
    ClearGopScreen();
    MarkLogoNotDisplayed();
    uint8_t enterSetup = 0;
    if (board.ShowMessages(&enterSetup) == BoardPostStatusProtocol::kEnterSetup || enterSetup == 1) {
        Post().enterSetupRequested = true;
        ClearBootFlow();
        AcknowledgeCmosFailure();  // kept until the board's messages take the user to setup
    }
}

}  // namespace

void ConsultBoardStatus() {
    SignalProtocolNotify(kBoardStatusSignal);
    auto* board = LocateProtocol<BoardPostStatusProtocol>();
    if (!board) return;
    bool urgent = false;
    if (StoredBootFlow() == BootFlowCode::OneShot) {
        urgent = NotifyForOneShot(*board);
    } else {
        board->Notify();
    }

    const auto* request = LocateProtocol<BoardSetupRequestProtocol>();
    if (!request || request->Collect(board) != EFI_SUCCESS) return;
    if (board->errorPending == 1 || board->warningPending == 1 || urgent) ShowBoardMessages(*board);
}

}  // namespace foyer
