// A machine that lacks one thing that the driver can do without: a piece of the board, or a protocol that a platform
// need not have. The driver still starts, boots a loader, and opens setup when it is asked to.
#include "base/text.h"
#include "engine/post_state.h"
#include "tests/support/setup.h"
#include "uefi/device_path.h"
#include "uefi/graphics_output.h"
#include "uefi/hii.h"

namespace foyer::test {
namespace {

using testing::Contains;

// Setup needs a screen to draw on and a pointer to point with; without either it is not shown, and the machine boots.
enum class SetupScreen { Opens, NotShown };

struct BoardPiece {
    const char* name;
    SetupScreen setup = SetupScreen::Opens;
};

constexpr BoardPiece kBoardPieces[] = {
    {"status-codes"},
    {"readouts"},
    {"fan-chip"},
    {"fan-calibration"},
    {"pointer", SetupScreen::NotShown},
    {"images"},
    {"forms"},
    {"console-control"},
    {"key-codes"},
    {"legacy-bios"},
    {"image-signatures"},
    {"hash-service"},
    {"post-protocols"},
    {"display-modes"},
    {"flash"},
    {"firmware-update"},
    {"boot-mode"},
    {"locked-drive"},
    {"health-driver"},
};

struct PlatformProtocol {
    const char* name;
    const EFI_GUID& guid;
    SetupScreen setup = SetupScreen::Opens;
};

// The HII database, string and font protocols are not among them: the driver cannot start without its texts.
constexpr PlatformProtocol kPlatformProtocols[] = {
    {"graphics output", EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, SetupScreen::NotShown},
    {"HII image", EFI_HII_IMAGE_PROTOCOL::kGuid},
    {"device path to text", EFI_DEVICE_PATH_TO_TEXT_PROTOCOL::kGuid},
    {"extended text input", EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::kGuid},
};

class MissingPieces : public SetupTest {
protected:
    MissingPieces() { AddOption(1, Loader::Boots); }

    // In a boot of its own each, from the same store: a plain start, and one that asks for setup.
    void ExpectBootsAndOpensSetup(const std::string& context, SetupScreen setup, const std::string& boardOptions,
                                  const EFI_GUID* absent = nullptr) {
        const std::vector<uint8_t> store = SaveStoredVariables();
        for (const char* options : {"without=pointer,drive-scan ", "boot-flow=4 without=drive-scan "}) {
            const bool asksForSetup = options[0] == 'b';
            RunBoot([&] {
                LoadDriver(options + boardOptions);
                if (absent) RemoveProtocol(*absent);
                ASSERT_EQ(RunDriverEntry(), EFI_SUCCESS) << context;
                Guest& machine = HandOver();
                if (asksForSetup && setup == SetupScreen::Opens) {
                    EXPECT_TRUE(machine.RunUntil([] { return Post().state == PostState::GraphicalSetup; })) << context;
                    machine.Settle();
                    EXPECT_EQ(machine.State(), GuestState::Waiting) << context;
                } else {
                    EXPECT_EQ(machine.Finish(), GuestState::Halted) << context;
                    EXPECT_THAT(events, Contains("boot 1")) << context;
                }
            });
            LoadStoredVariables(store);
        }
    }
};
;

TEST_F(MissingPieces, EachPieceOfTheBoard) {
    for (const auto& [name, setup] : kBoardPieces)
        ExpectBootsAndOpensSetup(name, setup, std::string("without=") + name);
}

TEST_F(MissingPieces, EachOptionalProtocolOfThePlatform) {
    for (const auto& [name, guid, setup] : kPlatformProtocols) ExpectBootsAndOpensSetup(name, setup, "", &guid);
}

}  // namespace
}  // namespace foyer::test
