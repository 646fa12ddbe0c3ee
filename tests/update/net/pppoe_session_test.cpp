#include "update/net/pppoe_session.h"

#include <cstring>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocol.h"
#include "foyer/network_interfaces.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/debug_listener.h"
#include "uefi/managed_network.h"
#include "update/net/network_interfaces.h"
#include "update/net/ppp_negotiation.h"
#include "update/net/pppoe_frame.h"

namespace foyer::test {
namespace {

constexpr MacAddress kOwn{{0x52, 0x54, 0x00, 0x12, 0x34, 0x56}};
constexpr MacAddress kServer{{0x02, 0x00, 0x00, 0x00, 0x00, 0x01}};
constexpr uint16_t kSessionId = 0x1234;

using Packet = std::vector<uint8_t>;

Packet Option(uint8_t type, std::initializer_list<uint8_t> value) {
    Packet option = {type, static_cast<uint8_t>(value.size() + 2)};
    option.insert(option.end(), value);
    return option;
}

Packet operator+(Packet a, const Packet& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A card's managed network, and behind it an access concentrator that offers one session, without authentication or
// with the one that `auth` names, and gives the address 10.1.2.3 and the name server 10.0.0.1.
struct FakeConcentrator {
    static inline FakeConcentrator* current = nullptr;

    FakeConcentrator() {
        current = this;
        InstallInterface(card, EFI_MANAGED_NETWORK_SERVICE_BINDING_PROTOCOL_GUID, &binding);
        InstallInterface(card, EFI_IP4_SERVICE_BINDING_PROTOCOL_GUID, &ip4Binding);
    }
    ~FakeConcentrator() { current = nullptr; }

    static EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
        RETURN_IF_ERROR(InstallInterface(*child, EFI_MANAGED_NETWORK_PROTOCOL::kGuid, &current->mnp));
        current->mnpChild = *child;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
        ++current->destroyed;
        return UninstallInterface(child, EFI_MANAGED_NETWORK_PROTOCOL::kGuid, &current->mnp);
    }
    // The IPv4 child that the session opens beside its own, and never uses.
    static EFI_STATUS EFIAPI CreateIp4Child(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
        ++current->ip4Children;
        RETURN_IF_ERROR(InstallInterface(*child, EFI_IP4_PROTOCOL_GUID, &current->ip4));
        current->ip4Child = *child;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DestroyIp4Child(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
        --current->ip4Children;
        return UninstallInterface(child, EFI_IP4_PROTOCOL_GUID, &current->ip4);
    }
    static EFI_STATUS EFIAPI GetModeData(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_CONFIG_DATA*,
                                         EFI_SIMPLE_NETWORK_MODE* mode) {
        *mode = {};
        std::memcpy(mode->CurrentAddress.Addr, kOwn.bytes, sizeof kOwn.bytes);
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Configure(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
        if (config != nullptr && EFI_ERROR(current->configureFails)) return current->configureFails;
        current->filter = config ? std::optional(config->ProtocolTypeFilter) : std::nullopt;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Transmit(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
        const auto& fragment = token->Packet.TxData->FragmentTable[0];
        const auto* bytes = static_cast<const uint8_t*>(fragment.FragmentBuffer);
        current->Answer(Packet(bytes, bytes + fragment.FragmentLength));
        token->Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->Event);
    }
    static EFI_STATUS EFIAPI Receive(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* token) {
        current->receiving = token;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Cancel(EFI_MANAGED_NETWORK_PROTOCOL*, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*) {
        current->receiving = nullptr;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Poll(EFI_MANAGED_NETWORK_PROTOCOL*) {
        FakeConcentrator& self = *current;
        if (self.receiving == nullptr || self.pending.empty()) return EFI_SUCCESS;
        self.delivered = std::move(self.pending.front());
        self.pending.pop_front();
        self.rx = {.HeaderLength = 14,
                   .DataLength = static_cast<uint32_t>(self.delivered.size() - 14),
                   .MediaHeader = self.delivered.data()};
        BootServices().CreateEvent(0, 0, nullptr, nullptr, &self.rx.RecycleEvent);
        self.receiving->Packet.RxData = &self.rx;
        self.receiving->Status = EFI_SUCCESS;
        return BootServices().SignalEvent(std::exchange(self.receiving, nullptr)->Event);
    }

    void Reply(PppoeCode code, uint16_t etherType, Bytes payload) {
        pending.push_back(BuildPppoeFrame({.destination = kOwn,
                                           .source = kServer,
                                           .etherType = etherType,
                                           .code = code,
                                           .sessionId = code == PppoeCode::Pado ? uint16_t{0} : kSessionId,
                                           .payload = payload}));
    }
    void ReplyPpp(uint16_t protocol, PppCode code, uint8_t identifier, const Packet& data) {
        const Packet ppp = ByteWriter().U16Be(protocol).Bytes(BuildPppControlPacket(code, identifier, data)).Take();
        Reply(PppoeCode::SessionData, kPppoeSessionType, ppp);
    }

    void Answer(const Packet& bytes) {
        const auto frame = ParsePppoeFrame(bytes);
        ASSERT_TRUE(frame);
        sent.push_back(frame->code);
        if (silent) return;
        if (frame->code == PppoeCode::Padi || frame->code == PppoeCode::Padr) {
            const auto tags = ParseDiscoveryTags(frame->payload);
            ASSERT_TRUE(tags && tags->hostUniq);
            Packet answer;
            AddPppoeTag(answer, PppoeTag::ServiceName, AsBytes(std::string_view("BIOS")));
            AddPppoeTag(answer, PppoeTag::AcName, AsBytes(std::string_view("ac")));
            AddPppoeTag(answer, PppoeTag::HostUniq, *tags->hostUniq);
            Reply(frame->code == PppoeCode::Padi ? PppoeCode::Pado : PppoeCode::Pads, kPppoeDiscoveryType, answer);
            return;
        }
        if (frame->code != PppoeCode::SessionData) return;
        ByteReader in(frame->payload);
        const uint16_t protocol = in.U16Be();
        const auto packet = ParsePppControlPacket(in.Rest());
        ASSERT_TRUE(packet);
        const auto code = static_cast<uint8_t>(packet->code);
        answered.push_back({protocol, packet->code, packet->identifier});
        if (protocol == kPppLcp && packet->code == PppCode::ConfigureAck && auth == kPppChap && !mute) {
            ReplyPpp(kPppChap, PppCode{1}, 0x2A, Packet{4, 0xDE, 0xAD, 0xBE, 0xEF, 'a', 'c'});  // a challenge
        }
        if ((protocol == kPppChap && code == 2) || (protocol == kPppPap && code == 1)) {
            ReplyPpp(protocol, PppCode{protocol == kPppChap ? uint8_t{3} : uint8_t{2}}, packet->identifier, {});
        }
        if (packet->code != PppCode::ConfigureRequest) return;
        const Packet options(packet->data.begin(), packet->data.end());
        if (protocol == kPppLcp) {
            ReplyPpp(kPppLcp, PppCode::ConfigureAck, packet->identifier, options);
            ReplyPpp(kPppLcp, PppCode::ConfigureRequest, 1,
                     auth == kPppChap  ? Option(3, {0xC2, 0x23, 5})
                     : auth == kPppPap ? Option(3, {0xC0, 0x23})
                                       : Packet{});
            return;
        }
        if (protocol != kPppIpcp) return;
        const Packet offered = Option(3, {10, 1, 2, 3}) + Option(129, {10, 0, 0, 1}) + Option(131, {10, 0, 0, 2});
        if (options != offered) return ReplyPpp(kPppIpcp, PppCode::ConfigureNak, packet->identifier, offered);
        ReplyPpp(kPppIpcp, PppCode::ConfigureRequest, 1, Option(3, {10, 0, 0, 1}));
        ReplyPpp(kPppIpcp, PppCode::ConfigureAck, packet->identifier, options);
    }

    EFI_HANDLE card = nullptr;
    EFI_HANDLE mnpChild = nullptr, ip4Child = nullptr;  // the last ones made
    EFI_STATUS configureFails = EFI_SUCCESS;
    EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
    EFI_SERVICE_BINDING_PROTOCOL ip4Binding{CreateIp4Child, DestroyIp4Child};
    uint8_t ip4 = 0;
    int ip4Children = 0;
    EFI_MANAGED_NETWORK_PROTOCOL mnp{GetModeData, Configure, nullptr, nullptr, Transmit, Receive, Cancel, Poll};
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN* receiving = nullptr;
    EFI_MANAGED_NETWORK_RECEIVE_DATA rx{};
    std::deque<Packet> pending;
    Packet delivered;
    std::vector<PppoeCode> sent;
    struct Answered {
        uint16_t protocol;
        PppCode code;
        uint8_t identifier;
        bool operator==(const Answered&) const = default;
    };
    std::vector<Answered> answered;  // our PPP packets
    std::optional<uint16_t> filter;
    bool silent = false;
    bool mute = false;  // asks for CHAP, and never challenges
    uint16_t auth = 0;
    int destroyed = 0;
};

class PppoeSessionTest : public FirmwareTest {
protected:
    FakeConcentrator concentrator;
};

TEST_F(PppoeSessionTest, OpensTheSessionPublishesItAndEndsItWithAPadt) {
    auto session = std::make_unique<PppoeSession>(concentrator.card, PppoeCredentials(u"user", u"secret"));
    ASSERT_EQ(session->Init(), EFI_SUCCESS);
    ASSERT_EQ(session->Discovery(), EFI_SUCCESS);
    ASSERT_EQ(session->Session(), EFI_SUCCESS);
    EXPECT_EQ(session->Address(), (EFI_IPv4_ADDRESS{{10, 1, 2, 3}}));
    EXPECT_EQ(session->DnsServer(), (EFI_IPv4_ADDRESS{{10, 0, 0, 1}}));
    EXPECT_EQ(concentrator.filter, uint16_t{0});  // a PADT still comes through

    const auto* published = LocateProtocol<VornPppoeData>();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->active, 1);
    EXPECT_EQ(std::memcmp(published->ClientAddress, kOwn.bytes, 6), 0);
    EXPECT_EQ(std::memcmp(published->ServerAddress, kServer.bytes, 6), 0);
    EXPECT_EQ(published->sessionId, 0x3412);  // as it travels
    EXPECT_EQ(published->etherType, 0x8864);
    EXPECT_EQ(published->protocol, 0x0021);

    session.reset();
    EXPECT_EQ(published->active, 0);
    EXPECT_EQ(concentrator.sent.back(), PppoeCode::Padt);
    EXPECT_EQ(concentrator.destroyed, 1);
}

// From the PADS on the session takes the peer's frames: a request that comes before ours is answered at once.
TEST_F(PppoeSessionTest, ThePeersFirstRequestIsAnsweredBeforeOursGoesOut) {
    PppoeSession session(concentrator.card, PppoeCredentials(u"user", u"secret"));
    ASSERT_EQ(session.Init(), EFI_SUCCESS);
    ASSERT_EQ(session.Discovery(), EFI_SUCCESS);
    concentrator.ReplyPpp(kPppLcp, PppCode::ConfigureRequest, 0x07, Option(1, {0x05, 0xD4}));
    concentrator.mnp.Poll(&concentrator.mnp);
    EXPECT_EQ(concentrator.answered, std::vector<FakeConcentrator::Answered>({{kPppLcp, PppCode::ConfigureAck, 0x07}}));
    EXPECT_EQ(session.Session(), EFI_SUCCESS);
}

// Nothing of the session runs after Session() has returned: the card's own polling delivers the frames, as the platform
// does in the background while the download runs.
TEST_F(PppoeSessionTest, ThePeerIsAnsweredAfterTheSessionPhaseUntilItEndsTheLink) {
    const Packet echo = {0x11, 0x22, 0x33, 0x44, 'h', 'i'};
    const struct {
        const char* name;
        std::function<void()> peer;
        std::optional<FakeConcentrator::Answered> answer;
        bool up;
    } cases[] = {
        {"echo", [&] { concentrator.ReplyPpp(kPppLcp, PppCode::EchoRequest, 0x51, echo); },
         FakeConcentrator::Answered{kPppLcp, PppCode::EchoReply, 0x51}, true},
        {"terminate", [&] { concentrator.ReplyPpp(kPppLcp, PppCode::TerminateRequest, 0x52, {}); },
         FakeConcentrator::Answered{kPppLcp, PppCode::TerminateAck, 0x52}, false},
        {"PADT", [&] { concentrator.Reply(PppoeCode::Padt, kPppoeDiscoveryType, {}); }, std::nullopt, false},
    };
    for (const auto& [name, peer, answer, up] : cases) {
        SCOPED_TRACE(name);
        PppoeSession session(concentrator.card, PppoeCredentials(u"user", u"secret"));
        ASSERT_EQ(session.Init(), EFI_SUCCESS);
        ASSERT_EQ(session.Discovery(), EFI_SUCCESS);
        ASSERT_EQ(session.Session(), EFI_SUCCESS);
        ASSERT_TRUE(session.Up());
        concentrator.answered.clear();
        for (int second = 0; second < 3; ++second) {
            peer();
            concentrator.mnp.Poll(&concentrator.mnp);
            AdvanceClock(1s);
        }
        const auto* published = LocateProtocol<VornPppoeData>();
        EXPECT_EQ(session.Up(), up);
        EXPECT_EQ(published->active, up ? 1 : 0);
        if (answer) {
            ASSERT_FALSE(concentrator.answered.empty());
            EXPECT_EQ(concentrator.answered.front(), *answer);
            if (up) EXPECT_EQ(concentrator.answered, std::vector(3, *answer));  // every second, as asked
        } else {
            EXPECT_EQ(concentrator.answered, std::vector<FakeConcentrator::Answered>{});
        }
    }
}

TEST_F(PppoeSessionTest, EachStepOfTheLoginWritesItsTextAndNoneThePassword) {
    DebugListener listener;
    const struct {
        uint16_t auth;
        std::vector<std::string> texts;
    } logins[] = {
        {kPppPap,
         {"PPP_PAP_PROTOCOL\n", "LCP Send ACK Message\n", "!!PPP PAP Configure Request!!\n",
          "PAP Send Authentication\n",
          "PPPOE_Send_Frame: Protocol Type=8864, VersionType=11, code=00, Session ID=1234, Length=",
          "PPP_PAP_Interpret\n", "Authentication Success\n"}},
        {kPppChap,
         {"PPP_CHAP_PROTOCOL\n", "LCP Send ACK Message\n", "!!PPP CHAP Configure Request!!\n", "PPP_CHAP_Interpret\n",
          "PPPOE_Send_Frame: Protocol Type=8864, VersionType=11, code=00, Session ID=1234, Length=",
          "PPP_CHAP_Interpret\n"}},
    };
    ASSERT_TRUE(InstallNetworkInterfaces());
    auto& pppoe = *HandleProtocol<NetPppoeProtocol>(NetworkInterfaceHandle());
    for (const auto& [auth, texts] : logins) {
        DebugListener::texts.clear();
        concentrator.auth = auth;
        PppoeConfigData config{.Login_Name = "user", .Login_Password = "Pw9!zq"};
        void* context = nullptr;
        ASSERT_EQ(pppoe.PPPOEInit(&pppoe, concentrator.card, &context, &config), EFI_SUCCESS);
        ASSERT_EQ(pppoe.Discovery(&pppoe, context), EFI_SUCCESS);
        EFI_IPv4_ADDRESS address{}, dns{};
        ASSERT_EQ(pppoe.Session(&pppoe, context, &address, &dns), EFI_SUCCESS);
        ASSERT_EQ(pppoe.PPPOE_Stop(&pppoe, context), EFI_SUCCESS);
        DebugListener::ExpectInOrder({
            "PPPOE Start\n",
            "ConfigPtr->Login_Name = user\n",
            "PPPOE Environment Success\n",
            "PPPOE Discovery Phase\n",
            "PPPOE PADI\n",
            "PPPOE_Send_Frame: Protocol Type=8863, VersionType=11, code=09, Session ID=0000, Length=0010\n",
            "data(first 30 bytes)= 01 01 00 04 42 49 4f 53 01 03 00 04 01 00 00 00 \n",
            "Receive_PPPOE_Frame: Protocol Type=8863, VersionType=11, code=07",
            "PPPOE Receive PADO\n",
            "PPPOE PADR\n",
            "PPPOE Receive PADS\n",
            "ServiceName = BIOS\n",
            "PPPOE Session Phase start\n",
            "!!PPP LCP Configure Request!!\n",
            "LCP Send Config Req\n",
            "Receive Session Phase\n",
            "PPP_LCP_Interpret\n",
        });
        DebugListener::ExpectInOrder(texts);
        DebugListener::ExpectInOrder({
            "!!PPP IPCP Configure Request!!\n",
            "NCP_IP_Send_Config_Req\n",
            "PPPoE NCP_IP_ADDRESS IP = 10.0.0.1\n",
            "!!PPP Connect IpConfig!!\n",
            "IpConfigPtr->ClientAddress = 52 54 0 12 34 56\n",
            "PPPOE_Stop start\n",
            "PPPOE PADT\n",
        });
        DebugListener::ExpectNowhere("Pw9!zq");
    }
}

TEST_F(PppoeSessionTest, ASilentNetworkEndsAfterSixPadis) {
    concentrator.silent = true;
    {
        PppoeSession session(concentrator.card, PppoeCredentials(u"user", u"secret"));
        ASSERT_EQ(session.Init(), EFI_SUCCESS);
        EXPECT_EQ(session.Discovery(), EFI_UNSUPPORTED);
    }
    EXPECT_EQ(concentrator.sent, std::vector<PppoeCode>(6, PppoeCode::Padi));
    EXPECT_EQ(concentrator.destroyed, 1);
}

TEST_F(PppoeSessionTest, ALinkThatStallsFailsInThePhaseThatItStoppedIn) {
    DebugListener listener;
    concentrator.auth = kPppChap;
    concentrator.mute = true;
    PppoeSession session(concentrator.card, PppoeCredentials(u"user", u"secret"));
    ASSERT_EQ(session.Init(), EFI_SUCCESS);
    ASSERT_EQ(session.Discovery(), EFI_SUCCESS);
    EXPECT_EQ(session.Session(), EFI_INVALID_PARAMETER);
    DebugListener::ExpectInOrder({"!!PPP CHAP Configure Request!!\n", "CHAP_FAIL\n"});
    DebugListener::ExpectNowhere("LCP_FAIL");
}

TEST_F(PppoeSessionTest, TheFiveInterfacesShareOneHandleAndThePppoeMembersRunTheSession) {
    ASSERT_TRUE(InstallNetworkInterfaces());
    const EFI_HANDLE handle = NetworkInterfaceHandle();
    ASSERT_TRUE(InstallNetworkInterfaces());  // a second attempt reinstalls nothing
    EXPECT_EQ(NetworkInterfaceHandle(), handle);
    for (const EFI_GUID& guid : {NetDnsProtocol::kGuid, NetHttpProtocol::kGuid, NetPppoeProtocol::kGuid,
                                 NetCableProtocol::kGuid, NetDownloadProtocol::kGuid}) {
        EXPECT_TRUE(HandleHasProtocol(handle, guid));
    }

    auto& pppoe = *HandleProtocol<NetPppoeProtocol>(handle);
    EXPECT_EQ(pppoe.InterfaceHandle, handle);
    size_t count = 0;
    EFI_HANDLE* cards = nullptr;
    ASSERT_EQ(pppoe.DeviceHandle(&pppoe, &count, &cards), EFI_SUCCESS);
    ASSERT_EQ(count, 1u);
    PppoeConfigData config{.Login_Name = "user", .Login_Password = "secret"};
    void* context = nullptr;
    ASSERT_EQ(pppoe.PPPOEInit(&pppoe, cards[0], &context, &config), EFI_SUCCESS);
    BootServices().FreePool(cards);
    // The caller's configuration is completed.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(config.ServiceName), config.ServiceNameLength), "BIOS");
    EXPECT_EQ(config.Mru, 1492);
    EXPECT_EQ(config.LcpRequestLength, 14);
    EXPECT_EQ(config.MruEnabled, 1);
    EXPECT_EQ(config.AccmEnabled, 0);
    EXPECT_EQ(config.LoginLength, 4);
    EXPECT_EQ(config.PasswordLength, 6);
    EXPECT_EQ(concentrator.ip4Children, 1);  // beside the managed network's
    for (const auto& [child, guid] : {std::pair{concentrator.mnpChild, EFI_MANAGED_NETWORK_PROTOCOL::kGuid},
                                      std::pair{concentrator.ip4Child, EFI_IP4_PROTOCOL_GUID}}) {
        const auto openings = ProtocolOpenings(child, guid);
        ASSERT_EQ(openings.size(), 1u);
        EXPECT_EQ(openings[0].AgentHandle, ImageHandle());
        EXPECT_EQ(openings[0].Attributes, EFI_OPEN_PROTOCOL_BY_DRIVER);
    }
    ASSERT_EQ(pppoe.Discovery(&pppoe, context), EFI_SUCCESS);
    EFI_IPv4_ADDRESS address{}, dns{};
    ASSERT_EQ(pppoe.Session(&pppoe, context, &address, &dns), EFI_SUCCESS);
    EXPECT_EQ(address, (EFI_IPv4_ADDRESS{{10, 1, 2, 3}}));
    EXPECT_EQ(dns, (EFI_IPv4_ADDRESS{{10, 0, 0, 1}}));
    // A card that will not take discovery frames again is told of; the session ends all the same, with a PADT alone.
    concentrator.answered.clear();
    concentrator.configureFails = EFI_DEVICE_ERROR;
    EXPECT_EQ(pppoe.PPPOE_Stop(&pppoe, context), EFI_DEVICE_ERROR);
    EXPECT_EQ(concentrator.sent.back(), PppoeCode::Padt);
    EXPECT_EQ(concentrator.answered, std::vector<FakeConcentrator::Answered>{});
    EXPECT_EQ(concentrator.ip4Children, 0);
    EXPECT_EQ(concentrator.destroyed, 1);

    auto& http = *HandleProtocol<NetHttpProtocol>(handle);
    EFI_IPv4_ADDRESS parsed{};
    EXPECT_EQ(http.ParseIPv4Text(&http, u" 192.0.2.53", &parsed), EFI_SUCCESS);
    EXPECT_EQ(parsed, (EFI_IPv4_ADDRESS{{192, 0, 2, 53}}));
    EXPECT_EQ(std::u16string_view(http.FileName), u"\\Download.zip");
}

}  // namespace
}  // namespace foyer::test
