// Each variable that the machine stores, one at a time a byte too short or too long, as another program or an older
// firmware may leave it: the driver starts, setup opens, and leaving it boots a loader.
#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/post_state.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;

struct StoredVariable {
    std::u16string name;
    EFI_GUID vendor;
    uint32_t attributes;
    std::vector<uint8_t> data;
};

std::vector<StoredVariable> StoredVariables() {
    const std::vector<uint8_t> store = SaveStoredVariables();
    std::vector<StoredVariable> variables;
    for (ByteReader in(store); !in.AtEnd();) {
        StoredVariable& variable = variables.emplace_back();
        variable.name = in.Utf16z();
        variable.vendor = in.Guid();
        variable.attributes = in.U32();
        const Bytes data = in.Bytes(in.U64());
        variable.data.assign(data.begin(), data.end());
    }
    return variables;
}

class WrongSize : public SetupTest {
protected:
    // The store as a machine has it after a save in setup and a boot: every variable that the driver keeps is there.
    WrongSize() {
        AddOption(1, Loader::Boots);
        RunBoot([this] {
            EnterSetup();
            Open({u"Advanced", u"PCI Subsystem"});
            Choose(u"Above 4G Decoding", u"Enabled");
            Press({Scan(SCAN_F10), kEnter});
            EXPECT_EQ(Machine().Finish(), GuestState::Reset);
        });
        RunBoot([this] {
            Start();
            EXPECT_EQ(HandOver().Finish(), GuestState::Halted);
        });
    }

    void LeaveWithoutSaving() {
        for (int escapes = 0; escapes < 3 && !Shows(u"Quit without saving?"); ++escapes) Press(kEscape);
        Press(kEnter);
    }
};

TEST_F(WrongSize, NoStoredVariableStopsSetupOrTheBoot) {
    const std::vector<uint8_t> store = SaveStoredVariables();
    const std::vector<StoredVariable> variables = StoredVariables();
    ASSERT_GT(variables.size(), 10u);
    for (const StoredVariable& variable : variables) {
        for (const size_t size : {variable.data.size() - 1, variable.data.size() + 1}) {
            if (size == 0 || HasFailure()) continue;
            const std::string context = Narrow(variable.name) + " of " + std::to_string(size) + " bytes";
            std::vector<uint8_t> data = variable.data;
            data.resize(size, 0xA5);
            PutVariable(variable.name, variable.vendor, data, variable.attributes);
            RunBoot([&] {
                EnterSetup();
                ASSERT_EQ(Post().state, PostState::GraphicalSetup) << context;
                LeaveWithoutSaving();
                // The one load option, cut short, has lost the end of its device path and so its loader.
                if (variable.name == u"Boot0001" && size < variable.data.size()) {
                    EXPECT_TRUE(Machine().RunUntil([] { return ScreenShows(u"No option to boot to."); })) << context;
                    return;
                }
                EXPECT_EQ(Machine().Finish(), GuestState::Halted) << context;
                EXPECT_THAT(events, Contains("boot 1")) << context;
            });
            LoadStoredVariables(store);
        }
    }
}

}  // namespace
}  // namespace foyer::test
