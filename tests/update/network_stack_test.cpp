// Turning the network stack on before an internet update.
#include "foyer/engine_variables.h"
#include "foyer/network_variables.h"
#include "foyer/setup_variable.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/variables.h"
#include "tests/support/setup.h"
#include "update/internet_update.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NetworkStack : public SetupTest {
protected:
    void SetUp() override { AddOption(1, Loader::Boots); }

    void PutStack(uint8_t enable) {
        NetworkStackVar stack{.enable = enable, .platformSettings = {7, 7, 7, 7, 7, 7, 7}};
        PutVariable(NetworkStackVar::kName, NetworkStackVar::kGuid, AsBytes(stack));
    }
    void PutSetup(OptionRomPolicy policy, CsmMode csm) {
        auto setup = VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid).value_or(SetupVariable{});
        setup.networkRomPolicy = policy;
        setup.csmMode = csm;
        setup.performanceMode = 2;  // a setting that must survive
        PutVariable(kSetupVariableName, kSetupVariableGuid, AsBytes(setup));
    }
    // Asks from inside setup; returns the answer when it came without a reset.
    std::optional<bool> Ask() {
        auto answer = std::make_shared<std::optional<bool>>();
        RunInSetup([answer] { *answer = EnsureNetworkStackEnabled(); });
        return *answer;
    }
};

TEST_F(NetworkStack, AnEnabledStackGoesOnWithoutAsking) {
    PutStack(1);
    EnterSetup();
    for (const auto& [policy, csm] : {std::pair{OptionRomPolicy::UefiOnly, CsmMode::Enabled},
                                      std::pair{OptionRomPolicy::LegacyOnly, CsmMode::Disabled}}) {
        PutSetup(policy, csm);
        TakeVariableWrites();
        EXPECT_EQ(Ask(), true);
        EXPECT_THAT(TakeVariableWrites(), IsEmpty());
    }
}

TEST_F(NetworkStack, YesTurnsItOnAndRestartsIntoTheUpdate) {
    PutStack(0);
    EnterSetup();
    PutSetup(OptionRomPolicy::LegacyOnly, CsmMode::Enabled);
    RunInSetup([] { EnsureNetworkStackEnabled(); });
    EXPECT_TRUE(Shows(u"Jyx Flash 3 Update"));
    Click(u"Yes");
    Machine().Finish();
    EXPECT_EQ(Machine().State(), GuestState::Reset);
    EXPECT_EQ(Machine().ResetType(), EfiResetCold);
    const auto stack = VariableAs<NetworkStackVar>(NetworkStackVar::kName, NetworkStackVar::kGuid);
    EXPECT_EQ(stack->enable, 1);
    EXPECT_EQ(stack->platformSettings[6], 7);
    const auto setup = VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    EXPECT_EQ(setup->networkRomPolicy, OptionRomPolicy::UefiOnly);
    EXPECT_EQ(setup->performanceMode, 2);
    EXPECT_EQ(VariableBytes(kEnterUpdateName, kEnterUpdateGuid), std::vector<uint8_t>{1});
}

TEST_F(NetworkStack, NoChangesNothing) {
    PutStack(0);
    EnterSetup();
    TakeVariableWrites();
    RunInSetup([] { EXPECT_FALSE(EnsureNetworkStackEnabled()); });
    Click(u"No");
    EXPECT_THAT(TakeVariableWrites(), IsEmpty());
    EXPECT_EQ(Machine().State(), GuestState::Waiting);
}

TEST_F(NetworkStack, AFailedWriteDoesNotRestart) {
    PutStack(0);
    EnterSetup();
    PutSetup(OptionRomPolicy::LegacyOnly, CsmMode::Enabled);
    FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.subject = u"Setup"});
    RunInSetup([] { EXPECT_FALSE(EnsureNetworkStackEnabled()); });
    Click(u"Yes");
    StopFailingCalls();
    EXPECT_EQ(Machine().State(), GuestState::Waiting);
    EXPECT_TRUE(VariableBytes(kEnterUpdateName, kEnterUpdateGuid).empty());
}

TEST_F(NetworkStack, AnUnreadableSetupIsNotWrittenBackAsZeros) {
    PutStack(0);
    EnterSetup();
    FailCalls(Service::GetVariable, EFI_DEVICE_ERROR, {.subject = u"Setup"});
    TakeVariableWrites();
    RunInSetup([] { EnsureNetworkStackEnabled(); });
    Click(u"Yes");
    Machine().Finish();
    StopFailingCalls();
    EXPECT_EQ(Machine().State(), GuestState::Reset);
    EXPECT_THAT(TakeVariableWrites(), ElementsAre(u"NetworkStackVar", u"EnterJyxUpdate"));
}

}  // namespace
}  // namespace foyer::test
