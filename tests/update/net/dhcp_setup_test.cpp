#include "update/net/dhcp_setup.h"

#include <gmock/gmock.h>

#include "base/protocol.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/firmware.h"
#include "uefi/dhcp4.h"
#include "update/net/network_interfaces.h"

namespace foyer::test {
namespace {

// The platform's DHCP driver on one card, with a server that answers or not.
struct FakeDhcp {
    static inline FakeDhcp* current = nullptr;

    FakeDhcp() {
        current = this;
        InstallInterface(card, EFI_DHCP4_SERVICE_BINDING_PROTOCOL_GUID, &binding);
    }
    ~FakeDhcp() { current = nullptr; }

    static EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
        ++current->children;
        return InstallInterface(*child, EFI_DHCP4_PROTOCOL::kGuid, &current->protocol);
    }
    static EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
        --current->children;
        return UninstallInterface(child, EFI_DHCP4_PROTOCOL::kGuid, &current->protocol);
    }
    static EFI_STATUS EFIAPI GetModeData(EFI_DHCP4_PROTOCOL*, EFI_DHCP4_MODE_DATA* mode) {
        *mode = current->mode;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Configure(EFI_DHCP4_PROTOCOL*, EFI_DHCP4_CONFIG_DATA* config) {
        const EFI_DHCP4_PACKET_OPTION& option = *config->OptionList[0];
        current->requested.assign(option.Data, option.Data + option.Length);
        current->requestCode = option.OpCode;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Start(EFI_DHCP4_PROTOCOL*, EFI_EVENT done) {
        if (!current->serverAnswers) return EFI_SUCCESS;
        current->mode = current->lease;
        return BootServices().SignalEvent(done);
    }
    static EFI_STATUS EFIAPI Stop(EFI_DHCP4_PROTOCOL*) { return EFI_SUCCESS; }

    EFI_HANDLE card = nullptr;
    EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
    EFI_DHCP4_PROTOCOL protocol{.GetModeData = GetModeData, .Configure = Configure, .Start = Start, .Stop = Stop};
    EFI_DHCP4_MODE_DATA mode{};
    EFI_DHCP4_MODE_DATA lease{.State = Dhcp4Bound,
                              .ClientAddress = {{192, 168, 7, 20}},
                              .RouterAddress = {{192, 168, 7, 1}},
                              .SubnetMask = {{255, 255, 255, 0}}};
    bool serverAnswers = true;
    int children = 0;
    uint8_t requestCode = 0;
    std::vector<uint8_t> requested;
};

using Dhcp = FirmwareTest;

TEST_F(Dhcp, ALeaseGivesTheAddressMaskAndDefaultRoute) {
    FakeDhcp dhcp;
    const auto interfaces = InstallNetworkInterfaces();
    ASSERT_TRUE(interfaces);
    NetCableProtocol& cable = *interfaces->cable;
    size_t count = 0;
    EFI_HANDLE* cards = nullptr;
    ASSERT_EQ(cable.DeviceHandle(&cable, &count, &cards), EFI_SUCCESS);
    EXPECT_THAT(std::vector(cards, cards + count), testing::ElementsAre(dhcp.card));
    BootServices().FreePool(cards);
    NetAddressRecord shared{};
    EXPECT_EQ(cable.Start(nullptr, dhcp.card, &shared, nullptr), EFI_INVALID_PARAMETER);
    EXPECT_EQ(dhcp.children, 0);
    AddressRecord record;
    EXPECT_EQ(Cable_Init(dhcp.card, record), EFI_SUCCESS);
    EXPECT_EQ(record.StationAddress, (EFI_IPv4_ADDRESS{{192, 168, 7, 20}}));
    EXPECT_EQ(record.SubnetMask, (EFI_IPv4_ADDRESS{{255, 255, 255, 0}}));
    ASSERT_EQ(record.RouteTable.size(), 1u);
    EXPECT_EQ(record.RouteTable[0].gateway, (EFI_IPv4_ADDRESS{{192, 168, 7, 1}}));
    EXPECT_EQ(record.RouteTable[0].subnet, EFI_IPv4_ADDRESS{});
    EXPECT_EQ(dhcp.requestCode, 55);
    EXPECT_THAT(dhcp.requested, testing::ElementsAre(1, 3, 6));
    EXPECT_EQ(dhcp.children, 0);
}

TEST_F(Dhcp, ACardThatHoldsALeaseAnswersAtOnce) {
    FakeDhcp dhcp;
    dhcp.mode = dhcp.lease;
    dhcp.serverAnswers = false;
    AddressRecord record;
    const Duration before = Uptime();
    EXPECT_EQ(Cable_Init(dhcp.card, record), EFI_SUCCESS);
    EXPECT_EQ(Uptime(), before);
    EXPECT_EQ(record.StationAddress, (EFI_IPv4_ADDRESS{{192, 168, 7, 20}}));
    EXPECT_TRUE(dhcp.requested.empty());
}

TEST_F(Dhcp, NoServerTimesOutInAboutElevenSecondsAndLeavesTheRecord) {
    FakeDhcp dhcp;
    dhcp.serverAnswers = false;
    AddressRecord record{.StationAddress = {{1, 2, 3, 4}}};
    const Duration before = Uptime();
    EXPECT_EQ(Cable_Init(dhcp.card, record), EFI_TIMEOUT);
    EXPECT_GE(Uptime() - before, 10s);
    EXPECT_LE(Uptime() - before, 12s);
    EXPECT_EQ(record.StationAddress, (EFI_IPv4_ADDRESS{{1, 2, 3, 4}}));
    EXPECT_EQ(dhcp.children, 0);
    EXPECT_EQ(Cable_Init(nullptr, record), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace foyer::test
