#include "update/net/dns_client.h"

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "foyer/network_interfaces.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/debug_listener.h"
#include "uefi/udp4.h"
#include "update/net/network_interfaces.h"

namespace foyer::test {
namespace {

constexpr EFI_IPv4_ADDRESS kTyped = {{192, 0, 2, 53}};
constexpr EFI_IPv4_ADDRESS kFallback = {{198, 51, 100, 53}};
constexpr EFI_IPv4_ADDRESS kServerAddress = {{203, 0, 113, 80}};

// The platform's UDP on one card, and the name servers behind it. A server that is not in `answering` is silent.
struct FakeUdp {
    static inline FakeUdp* current = nullptr;

    FakeUdp() {
        current = this;
        InstallInterface(card, EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID, &binding);
    }
    ~FakeUdp() { current = nullptr; }

    static EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
        ++current->children;
        RETURN_IF_ERROR(InstallInterface(*child, EFI_UDP4_PROTOCOL::kGuid, &current->protocol));
        current->child = *child;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
        --current->children;
        return UninstallInterface(child, EFI_UDP4_PROTOCOL::kGuid, &current->protocol);
    }
    static EFI_STATUS EFIAPI Configure(EFI_UDP4_PROTOCOL*, EFI_UDP4_CONFIG_DATA* config) {
        if (config != nullptr && EFI_ERROR(current->configureFails)) return current->configureFails;
        if (config != nullptr) current->config = *config;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetModeData(EFI_UDP4_PROTOCOL*, EFI_UDP4_CONFIG_DATA* config, EFI_IP4_MODE_DATA*,
                                         EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE*) {
        *config = current->config;
        config->StationPort = kChosenPort;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Routes(EFI_UDP4_PROTOCOL*, bool, EFI_IPv4_ADDRESS*, EFI_IPv4_ADDRESS*,
                                    EFI_IPv4_ADDRESS* gateway) {
        current->gateways.push_back(*gateway);
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Transmit(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN* token) {
        if (const EFI_UDP4_SESSION_DATA* session = token->Packet.TxData->UdpSessionData) current->session = *session;
        const EFI_UDP4_FRAGMENT_DATA& fragment = token->Packet.TxData->FragmentTable[0];
        const auto* bytes = static_cast<const uint8_t*>(fragment.FragmentBuffer);
        current->asked.push_back(current->config.RemoteAddress);
        const std::vector<uint8_t> query(bytes, bytes + fragment.FragmentLength);
        if (current->answering.contains(current->config.RemoteAddress.Addr[0])) {
            current->reply = current->withoutAddress ? NoAnswer(query) : Answer(query);
        }
        token->Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->Event);
    }
    static EFI_STATUS EFIAPI Receive(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN* token) {
        current->receiving = token;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Cancel(EFI_UDP4_PROTOCOL*, EFI_UDP4_COMPLETION_TOKEN* token) {
        if (current->receiving == token) current->receiving = nullptr;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Poll(EFI_UDP4_PROTOCOL*) {
        if (current->receiving == nullptr || current->reply.empty()) return EFI_SUCCESS;
        current->received = {
            .RecycleSignal = nullptr, .DataLength = uint32_t(current->reply.size()), .FragmentCount = 1};
        current->received.FragmentTable[0] = {uint32_t(current->reply.size()), current->reply.data()};
        EFI_UDP4_COMPLETION_TOKEN* token = std::exchange(current->receiving, nullptr);
        token->Packet.RxData = &current->received;
        token->Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->Event);
    }

    // The question back, a CNAME to another name and that name's address.
    static std::vector<uint8_t> Answer(const std::vector<uint8_t>& query) {
        ByteWriter out;
        out.Bytes(Bytes(query).first(2)).U16Be(0x8180).U16Be(1).U16Be(2).U16Be(0).U16Be(0);
        out.Bytes(Bytes(query).subspan(12));
        const std::vector<uint8_t> alias = {6, 'm', 'i', 'r', 'r', 'o', 'r', 0xC0, 0x0C};
        out.U16Be(0xC00C).U16Be(5).U16Be(1).U32Be(60).U16Be(uint16_t(alias.size())).Bytes(alias);
        const size_t aliasAt = out.Size() - alias.size();
        out.U16Be(uint16_t(0xC000 | aliasAt)).U16Be(1).U16Be(1).U32Be(60).U16Be(4).Write(kServerAddress);
        return out.Take();
    }

    // The question back, and no answer.
    static std::vector<uint8_t> NoAnswer(const std::vector<uint8_t>& query) {
        return ByteWriter()
            .Bytes(Bytes(query).first(2))
            .U16Be(0x8180)
            .U16Be(1)
            .U16Be(0)
            .U16Be(0)
            .U16Be(0)
            .Bytes(Bytes(query).subspan(12))
            .Take();
    }

    EFI_HANDLE card = nullptr;
    EFI_HANDLE child = nullptr;  // the last one made
    EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
    static constexpr uint16_t kChosenPort = 49153;
    EFI_UDP4_PROTOCOL protocol{.GetModeData = GetModeData,
                               .Configure = Configure,
                               .Routes = Routes,
                               .Transmit = Transmit,
                               .Receive = Receive,
                               .Cancel = Cancel,
                               .Poll = Poll};
    std::set<uint8_t> answering;  // by the first byte of the server's address
    bool withoutAddress = false;
    EFI_STATUS configureFails = EFI_SUCCESS;
    EFI_UDP4_CONFIG_DATA config{};
    EFI_UDP4_SESSION_DATA session{};
    std::vector<EFI_IPv4_ADDRESS> gateways;
    std::vector<EFI_IPv4_ADDRESS> asked;
    std::vector<uint8_t> reply;
    EFI_UDP4_COMPLETION_TOKEN* receiving = nullptr;
    EFI_UDP4_RECEIVE_DATA received{};
    int children = 0;
};

using Resolver = FirmwareTest;

const AddressRecord kRoutes = {.StationAddress = {{192, 168, 7, 20}},
                               .SubnetMask = {{255, 255, 255, 0}},
                               .RouteTable = {{{}, {}, {{192, 168, 7, 1}}}, {{}, {}, {}}}};
const DnsEndpoint kEndpoint = {kRoutes.StationAddress, kRoutes.SubnetMask, &kRoutes};

Result<EFI_IPv4_ADDRESS> DNS_GetIPbyName(FakeUdp& udp, const EFI_IPv4_ADDRESS& server, std::string_view host) {
    auto resolver = DnsResolver::DNSConnect(udp.card, kEndpoint, server);
    if (!resolver) return Error(resolver.Status());
    return (*resolver)->DNS_GetIPbyName(host);
}

TEST_F(Resolver, ASilentServerTimesOutAndTheFallbackAnswersWithACname) {
    FakeUdp udp;
    udp.answering = {kFallback.Addr[0]};
    const Duration before = Uptime();
    EXPECT_EQ(DNS_GetIPbyName(udp, kTyped, "dl.example.com").Status(), EFI_TIMEOUT);
    EXPECT_GE(Uptime() - before, 10s);
    EXPECT_LT(Uptime() - before, 11s);
    const auto address = DNS_GetIPbyName(udp, kFallback, "dl.example.com");
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, kServerAddress);
    EXPECT_THAT(udp.asked, testing::ElementsAre(kTyped, kFallback));
    EXPECT_EQ(udp.config.RemotePort, 53);
    EXPECT_EQ(udp.config.StationAddress, kRoutes.StationAddress);
    // Each lookup's child gets the default route, and no route without a gateway.
    EXPECT_THAT(udp.gateways, testing::ElementsAre(kRoutes.RouteTable[0].gateway, kRoutes.RouteTable[0].gateway));
    EXPECT_EQ(udp.children, 0);
}

TEST_F(Resolver, ASilentNetworkTimesOutLeavingNothingOpenAndASecondTryWorks) {
    FakeUdp udp;
    const Duration before = Uptime();
    EXPECT_EQ(DNS_GetIPbyName(udp, kTyped, "dl.example.com").Status(), EFI_TIMEOUT);
    EXPECT_EQ(udp.asked.size(), 1u);
    EXPECT_LT(Uptime() - before, 11s);
    EXPECT_EQ(udp.children, 0);

    udp.answering = {kTyped.Addr[0]};
    EXPECT_TRUE(DNS_GetIPbyName(udp, kTyped, "dl.example.com"));
}

// Through the interface, as other drivers call it: the child's failures come from DNSConnect, a card without UDP
// among them, and a reply that names no address gives 1.
TEST_F(Resolver, TheInterfaceConnectsTheChildAndSaysOneForAnAnswerWithoutAnAddress) {
    FakeUdp udp;
    ASSERT_TRUE(InstallNetworkInterfaces());
    auto& dns = *HandleProtocol<NetDnsProtocol>(NetworkInterfaceHandle());
    SharedNetAddresses() = {.DnsServerAddress = kTyped, .DnsStationAddress = kRoutes.StationAddress};
    void* client = nullptr;
    ASSERT_EQ(dns.DNSInit(&dns, &client, kRoutes.SubnetMask), EFI_SUCCESS);
    EFI_HANDLE withoutUdp = nullptr;
    uint8_t other = 0;
    ASSERT_EQ(InstallInterface(withoutUdp, EFI_UDP4_PROTOCOL::kGuid, &other), EFI_SUCCESS);
    EXPECT_EQ(dns.DNSConnect(&dns, withoutUdp, nullptr, client), EFI_UNSUPPORTED);
    udp.configureFails = EFI_NO_MAPPING;
    EXPECT_EQ(dns.DNSConnect(&dns, udp.card, nullptr, client), EFI_NO_MAPPING);
    EXPECT_EQ(udp.children, 0);

    udp.configureFails = EFI_SUCCESS;
    ASSERT_EQ(dns.DNSConnect(&dns, udp.card, nullptr, client), EFI_SUCCESS);
    EXPECT_EQ(udp.children, 1);
    EXPECT_EQ(udp.config.RemoteAddress, kTyped);
    udp.answering = {kTyped.Addr[0]};
    udp.withoutAddress = true;
    EXPECT_EQ(dns.GetIPbyName(&dns, client, "dl.example.com"), EFI_STATUS{1});
    udp.withoutAddress = false;
    EXPECT_EQ(dns.GetIPbyName(&dns, client, "dl.example.com"), EFI_SUCCESS);
    EXPECT_EQ(SharedNetAddresses().ServerAddress, kServerAddress);
    ASSERT_EQ(dns.DNSInit(&dns, &client, kRoutes.SubnetMask), EFI_SUCCESS);  // the next attempt's
    EXPECT_EQ(udp.children, 0);
}

// The child is the driver's while it is open; the routes go in after the configuration, and the query goes from the
// port that the UDP driver chose. The texts tell the steps in the order they are taken.
TEST_F(Resolver, TheInterfaceLogsEachStepAndAsksFromTheChosenPort) {
    FakeUdp udp;
    udp.answering = {kTyped.Addr[0]};
    DebugListener listener;
    ASSERT_TRUE(InstallNetworkInterfaces());
    auto& dns = *HandleProtocol<NetDnsProtocol>(NetworkInterfaceHandle());
    SharedNetAddresses() = {.DnsServerAddress = kTyped, .DnsStationAddress = kRoutes.StationAddress};
    NetRoute routes[] = {{{}, {}, {{192, 168, 7, 1}}}, {{}, {}, {}}};
    NetAddressRecord record{kRoutes.StationAddress, kRoutes.SubnetMask, 2, routes};
    void* client = nullptr;
    ASSERT_EQ(dns.DNSInit(&dns, &client, kRoutes.SubnetMask), EFI_SUCCESS);
    ASSERT_EQ(dns.DNSConnect(&dns, udp.card, &record, client), EFI_SUCCESS);
    const auto openings = ProtocolOpenings(udp.child, EFI_UDP4_PROTOCOL::kGuid);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].AgentHandle, ImageHandle());
    EXPECT_EQ(openings[0].Attributes, EFI_OPEN_PROTOCOL_BY_DRIVER);
    EXPECT_EQ(dns.GetIPbyName(&dns, client, "dl.example.com"), EFI_SUCCESS);
    EXPECT_EQ(udp.session.SourcePort, FakeUdp::kChosenPort);
    EXPECT_EQ(udp.session.SourceAddress, kRoutes.StationAddress);
    EXPECT_EQ(udp.session.DestinationAddress, kTyped);
    EXPECT_EQ(udp.session.DestinationPort, 53);
    ASSERT_EQ(dns.DNSInit(&dns, &client, kRoutes.SubnetMask), EFI_SUCCESS);
    EXPECT_TRUE(ProtocolOpenings(udp.child, EFI_UDP4_PROTOCOL::kGuid).empty());

    DebugListener::ExpectInOrder({
        "DNS Init Start\n",
        "DNS Connect start\n",
        "Open UDP4 Protocol\n",
        "DeviceHandle=",
        "Locate Udp4 Binding Protocol\n",
        "Create Udp Instance\n",
        "Udp4pack->UdpInstanceHandle=",
        "Open Udp Protocol\n",
        "Initialize UDP4 Instance Data\n",
        "Configure UDP4 Instance\n",
        "SubnetMask = 255.255.255.0 \n",
        "DNS Route\n",
        "RouteTableSize=2\n",
        "SubnetAddress[0]=0\n",
        "SubnetMask[0]=0\n",
        "GatewayAddress[0]=107a8c0\n",
        "DNSptr->Udp4CfgData->StationPort=49153\n",
        "DNS_GetIPbyName TransactionID = ",
        "DNS TransferData = ",
        "Udp4Pack->TxData.DataLength = 32\n",
        "Udp4Pack->TxFlag set\n",
        "DNS Receive\n",
        "UDPReceive()\n",
        "Udp4pack->ReceiveToken.Status = EFI_SUCCESS\n",
        "UDP DEBUG: Rx Flag is set\n",
        "RxData size = ",
        "RxData = ",
        "AnswerLen = 9\n",
        "AnswerLen = 4\n",
        "RemoteIP = 203.0.113.80\n",
        "DNS Init Start\n",
        "Debug: Close UDP4 Protocol\n",
        "Debug: Destroy child\n",
        "Debug: Destroy child success\n",
    });
}

TEST_F(Resolver, AnUnusableNameIsNotSent) {
    FakeUdp udp;
    EXPECT_FALSE(DNS_GetIPbyName(udp, kTyped, "a..b"));
    EXPECT_TRUE(udp.asked.empty());
}

}  // namespace
}  // namespace foyer::test
