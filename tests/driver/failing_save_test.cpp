// A save whose writes fail, one at a time or from one on as when the power goes: the user hears of a failure that
// costs a change, and the next boot still reaches both a loader and setup.
#include <cstdio>

#include "base/text.h"
#include "engine/post_state.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;

constexpr char16_t kFailure[] = u"EFI_DEVICE_ERROR";

class FailingSave : public SetupTest {
protected:
    FailingSave() {
        AddOption(1, Loader::Boots);
        writes_ = WritesOfASave();
        EXPECT_GT(writes_.size(), 1u);
    }

    void EnterSetupAndChange() {
        EnterSetup();
        Open({u"Advanced", u"PCI Subsystem"});
        Choose(u"Above 4G Decoding", u"Enabled");
    }

    // Saves with F10; true when the user is told that it failed, and stays in setup with the edit.
    bool SaveIsRefused() {
        Press({Scan(SCAN_F10), kEnter});
        if (Machine().State() != GuestState::Waiting || !Shows(kFailure)) return false;
        Press(kEnter);
        return ValueOf(u"Above 4G Decoding") == u"Enabled";
    }

    // Two boots from what the store holds now: one asked into setup, one left to boot.
    void ExpectBootsToSetupAndALoader(const std::string& context) {
        const std::vector<uint8_t> store = SaveStoredVariables();
        RunBoot([&] {
            EnterSetup();
            EXPECT_EQ(Post().state, PostState::GraphicalSetup) << context;
        });
        LoadStoredVariables(store);
        RunBoot([&] {
            Start();
            EXPECT_EQ(HandOver().Finish(), GuestState::Halted) << context;
            EXPECT_THAT(events, Contains("boot 1")) << context;
        });
        LoadStoredVariables(store);
    }

    // Each of the save's writes in turn, every boot starting from the store as it is now.
    void ForEachWrite(const std::function<void(size_t, const std::string&)>& test) {
        const std::vector<uint8_t> store = SaveStoredVariables();
        for (size_t write = 0; write < writes_.size() && !HasFailure(); ++write) {
            test(write, "write " + std::to_string(write) + ", of " + Narrow(writes_[write]));
            LoadStoredVariables(store);
        }
    }

    std::vector<std::u16string> writes_;

private:
    // The names that SetVariable is given while a save succeeds, in order.
    std::vector<std::u16string> WritesOfASave() {
        const std::vector<uint8_t> store = SaveStoredVariables();
        const std::unique_ptr<FILE, int (*)(FILE*)> names(std::tmpfile(), std::fclose);
        RunBoot([&] {
            EnterSetupAndChange();
            TakeVariableWrites();
            Press({Scan(SCAN_F10), kEnter});
            EXPECT_EQ(Machine().Finish(), GuestState::Reset);
            for (const std::u16string& name : TakeVariableWrites())
                std::fprintf(names.get(), "%s\n", Narrow(name).c_str());
        });
        LoadStoredVariables(store);
        std::vector<std::u16string> writes;
        std::rewind(names.get());
        for (char line[256]; std::fgets(line, sizeof line, names.get());)
            writes.push_back(Widen(std::string_view(line).substr(0, std::strlen(line) - 1)));
        return writes;
    }
};

// Some writes may fail without harm: a locked variable whose value did not change, or the board's own records. Any
// other failure keeps the user in setup.
TEST_F(FailingSave, AFailedWriteIsReportedOrCostsNothing) {
    ForEachWrite([this](size_t write, const std::string& context) {
        const std::u16string& name = writes_[write];
        const size_t earlier = std::count(writes_.begin(), writes_.begin() + write, name);
        RunBoot([&] {
            EnterSetupAndChange();
            FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.subject = name, .skip = earlier, .times = 1});
            if (SaveIsRefused()) return;
            EXPECT_EQ(Machine().Finish(), GuestState::Reset) << context;
            EXPECT_EQ(StoredBoardSettings().above4gDecoding, 1)
                << context << ": a save that goes through keeps the edit";
        });
    });
}

TEST_F(FailingSave, APowerCutAtEachWriteIsReportedAndLeavesAMachineThatBoots) {
    ForEachWrite([this](size_t write, const std::string& context) {
        RunBoot([&] {
            EnterSetupAndChange();
            // Every write from this one on is lost, as if the power had gone at this point.
            FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.skip = write});
            EXPECT_TRUE(SaveIsRefused()) << context;
        });
        ExpectBootsToSetupAndALoader(context);
    });
}

}  // namespace
}  // namespace foyer::test
