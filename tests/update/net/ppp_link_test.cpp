#include "update/net/ppp_link.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "base/byte_reader.h"

namespace foyer::test {
namespace {

using Options = std::vector<uint8_t>;

Options Option(uint8_t type, std::initializer_list<uint8_t> value) {
    Options option = {type, static_cast<uint8_t>(value.size() + 2)};
    option.insert(option.end(), value);
    return option;
}

Options operator+(Options a, const Options& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Options kPeerMru = Option(1, {0x05, 0xD4});
const Options kPeerMagic = Option(5, {0x11, 0x22, 0x33, 0x44});
const Options kChapMd5 = Option(3, {0xC2, 0x23, 0x05});
const Options kPap = Option(3, {0xC0, 0x23});

struct Sent {
    uint16_t protocol;
    PppCode code;
    uint8_t identifier;
    Options data;
};

struct Link : testing::Test {
    uint32_t nextRandom = 0x0BADF00D;
    PppLink link{PppCredentials{"user", SecretBytes{'s', 'e', 'c', 'r', 'e', 't'}}, [this] { return nextRandom++; }};
    PppTime now = 0;
    std::vector<Sent> sent;

    // Everything sent since the last call.
    std::vector<Sent>& Take() {
        sent.clear();
        for (const PppOutgoing& out : link.TakeOutgoing()) {
            const auto packet = ParsePppControlPacket(out.packet);
            EXPECT_TRUE(packet);
            sent.push_back(
                {out.protocol, packet->code, packet->identifier, {packet->data.begin(), packet->data.end()}});
        }
        return sent;
    }
    // The one packet sent since the last call.
    Sent One() {
        Take();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Sent{} : sent.back();
    }
    void Peer(uint16_t protocol, PppCode code, uint8_t identifier, const Options& data) {
        link.PppDispatchPacket({protocol, BuildPppControlPacket(code, identifier, data)}, now);
    }
    void Elapse(PppTime milliseconds) {
        now += milliseconds;
        link.Tick(now);
    }
    // LCP opened, the peer asking for `auth`.
    void OpenLcp(const Options& auth) {
        link.Start(now);
        const Sent request = One();
        Peer(kPppLcp, PppCode::ConfigureRequest, 7, kPeerMru + auth + kPeerMagic);
        EXPECT_EQ(One().code, PppCode::ConfigureAck);
        Peer(kPppLcp, PppCode::ConfigureAck, request.identifier, request.data);
        ASSERT_EQ(link.LCPCurrentState(), PppState::Opened);
    }
    // IPCP from our first request to Opened, the peer giving 10.1.2.3 and the DNS server 10.0.0.1.
    void NegotiateIpcp() {
        Sent request = Take().back();
        ASSERT_EQ(request.protocol, kPppIpcp);
        Peer(kPppIpcp, PppCode::ConfigureRequest, 1, Option(3, {10, 0, 0, 1}));
        EXPECT_EQ(One().code, PppCode::ConfigureAck);
        Peer(kPppIpcp, PppCode::ConfigureNak, request.identifier,
             Option(3, {10, 1, 2, 3}) + Option(129, {10, 0, 0, 1}) + Option(131, {10, 0, 0, 2}));
        request = One();
        EXPECT_EQ(request.data, Option(3, {10, 1, 2, 3}) + Option(129, {10, 0, 0, 1}) + Option(131, {10, 0, 0, 2}));
        Peer(kPppIpcp, PppCode::ConfigureAck, request.identifier, request.data);
    }
};

TEST_F(Link, OpensLcpAndAcknowledgesWhatWeCanDo) {
    link.Start(now);
    const Sent request = One();
    EXPECT_EQ(request.protocol, kPppLcp);
    EXPECT_EQ(request.code, PppCode::ConfigureRequest);
    EXPECT_EQ(request.data, Option(1, {0x05, 0xD4}) + Option(5, {0x0B, 0xAD, 0xF0, 0x0E}));  // drawn for it

    const Options peer = kPeerMru + kChapMd5 + kPeerMagic;
    Peer(kPppLcp, PppCode::ConfigureRequest, 7, peer);
    const Sent ack = One();
    EXPECT_EQ(ack.code, PppCode::ConfigureAck);
    EXPECT_EQ(ack.identifier, 7);
    EXPECT_EQ(ack.data, peer);
    EXPECT_EQ(link.AuthChoice(), PppAuthChoice::Chap);

    Peer(kPppLcp, PppCode::ConfigureAck, static_cast<uint8_t>(request.identifier + 1), request.data);  // stale
    EXPECT_EQ(link.LCPCurrentState(), PppState::AckSent);
    Peer(kPppLcp, PppCode::ConfigureAck, request.identifier, request.data);
    EXPECT_EQ(link.LCPCurrentState(), PppState::Opened);
}

TEST_F(Link, AnswersRequestsWithANakBeforeAReject) {
    link.Start(now);
    One();
    struct Case {
        const char* name;
        Options request;
        std::optional<PppCode> reply;
        Options replyData;
    };
    const Case cases[] = {
        {"unknown authentication", Option(3, {0xC1, 0x23}), PppCode::ConfigureNak, Option(3, {0xC0, 0x23})},
        {"CHAP with SHA-1", Option(3, {0xC2, 0x23, 0x80}), PppCode::ConfigureNak, kChapMd5},
        {"quality protocol", kPeerMru + Option(4, {0xC0, 0x25}), PppCode::ConfigureReject, Option(4, {0xC0, 0x25})},
        {"both", Option(4, {1, 2}) + Option(3, {0xC1, 0x23}), PppCode::ConfigureNak, Option(3, {0xC0, 0x23})},
        {"our own magic", Option(5, {0x0B, 0xAD, 0xF0, 0x0E}), PppCode::ConfigureNak,
         Option(5, {0x0B, 0xAD, 0xF0, 0x10})},
        {"option shorter than its header", Options{1, 1, 0}, std::nullopt, {}},
        {"option past the end", Options{1, 9, 5}, std::nullopt, {}},
        {"magic of three bytes", Option(5, {1, 2, 3}), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Peer(kPppLcp, PppCode::ConfigureRequest, 3, c.request);
        Take();
        if (!c.reply) {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].code, *c.reply) << c.name;
        EXPECT_EQ(sent[0].identifier, 3) << c.name;
        EXPECT_EQ(sent[0].data, c.replyData) << c.name;
        EXPECT_EQ(link.LCPCurrentState(), PppState::ReqSent) << c.name;
    }
}

TEST_F(Link, ResendsItsRequestWithANewMagicNumberUntilItGivesUp) {
    link.Start(now);
    const Sent first = One();
    Elapse(kPppRestartTime - 1);
    EXPECT_TRUE(Take().empty());
    for (unsigned resend = 0; resend < kPppMaxConfigure; ++resend) {
        Elapse(kPppRestartTime);
        const Sent again = One();
        EXPECT_EQ(again.data.size(), first.data.size());
        EXPECT_NE(again.data, first.data);
        EXPECT_NE(again.identifier, first.identifier);
    }
    Elapse(kPppRestartTime);
    EXPECT_EQ(link.Phase(), PppPhase::Failed);
    EXPECT_STREQ(PppFailureText(link.Failure()), "LCP_FAIL");
}

// In Req-Sent the next request waits for the restart time, and then follows the peer's Nak or Reject.
TEST_F(Link, ItsNextRequestFollowsANakOrReject) {
    link.Start(now);
    Sent request = One();
    Peer(kPppLcp, PppCode::ConfigureNak, request.identifier, Option(1, {0x05, 0xC8}));
    EXPECT_TRUE(Take().empty());
    Elapse(kPppRestartTime);
    request = One();
    EXPECT_EQ(request.data, Option(1, {0x05, 0xC8}) + Option(5, {0x0B, 0xAD, 0xF0, 0x0F}));
    Peer(kPppLcp, PppCode::ConfigureReject, request.identifier, Option(1, {0x05, 0xC8}));
    EXPECT_TRUE(Take().empty());
    Elapse(kPppRestartTime);
    request = One();
    EXPECT_EQ(request.data, Option(5, {0x0B, 0xAD, 0xF0, 0x10}));
}

TEST_F(Link, KeepsAnOpenLinkAnswered) {
    OpenLcp(kChapMd5);
    Peer(kPppLcp, PppCode::EchoRequest, 0x44, Options{0x11, 0x22, 0x33, 0x44, 'h', 'i'});
    const Sent reply = One();
    EXPECT_EQ(reply.code, PppCode::EchoReply);
    EXPECT_EQ(reply.identifier, 0x44);
    EXPECT_EQ(reply.data, (Options{0x0B, 0xAD, 0xF0, 0x0E, 'h', 'i'}));

    link.PppDispatchPacket({0x80FD, BuildPppControlPacket(PppCode::ConfigureRequest, 1, {})}, now);  // compression
    const Sent reject = One();
    EXPECT_EQ(reject.code, PppCode::ProtocolReject);
    EXPECT_EQ(reject.data, (Options{0x80, 0xFD, 1, 1, 0, 4}));

    Peer(kPppLcp, static_cast<PppCode>(42), 9, {});
    EXPECT_EQ(One().code, PppCode::CodeReject);

    Peer(kPppLcp, PppCode::TerminateRequest, 0x55, Options{'b', 'y', 'e'});
    const Sent ack = One();
    EXPECT_EQ(ack.code, PppCode::TerminateAck);
    EXPECT_EQ(ack.identifier, 0x55);
    EXPECT_EQ(ack.data, (Options{'b', 'y', 'e'}));
    EXPECT_EQ(link.Phase(), PppPhase::Failed);
}

TEST_F(Link, ACodeRejectOfLcpEndsTheLink) {
    OpenLcp(kPap);
    Take();
    Peer(kPppLcp, PppCode::CodeReject, 3, Options{9, 1, 0, 4});
    const Sent terminate = One();
    EXPECT_EQ(terminate.protocol, kPppLcp);
    EXPECT_EQ(terminate.code, PppCode::TerminateRequest);
    EXPECT_EQ(link.LCPCurrentState(), PppState::Stopping);
    EXPECT_STREQ(PppFailureText(link.Failure()), "LCP_FAIL");

    PppLink negotiating{PppCredentials{"user", {}}, [] { return 1u; }};
    negotiating.Start(now);
    negotiating.PppDispatchPacket({kPppLcp, BuildPppControlPacket(PppCode::CodeReject, 3, Options{1, 1, 0, 4})}, now);
    EXPECT_EQ(negotiating.LCPCurrentState(), PppState::Stopped);
    EXPECT_EQ(negotiating.Phase(), PppPhase::Failed);
}

// A concentrator that checks the link by echoes may start before it has acknowledged our request.
TEST_F(Link, AnswersEchoesWhileLcpIsNegotiated) {
    const Options echo = {0x11, 0x22, 0x33, 0x44, 'h', 'i'};
    link.Start(now);
    const Sent request = One();
    Peer(kPppLcp, PppCode::EchoRequest, 0x44, echo);
    EXPECT_EQ(One().code, PppCode::EchoReply) << "Req-Sent";
    Peer(kPppLcp, PppCode::ConfigureRequest, 7, kPeerMru + kPap + kPeerMagic);
    EXPECT_EQ(One().code, PppCode::ConfigureAck);
    Peer(kPppLcp, PppCode::EchoRequest, 0x45, echo);
    const Sent reply = One();
    EXPECT_EQ(reply.code, PppCode::EchoReply) << "Ack-Sent";
    EXPECT_EQ(reply.identifier, 0x45);
    EXPECT_EQ(reply.data, (Options{0x0B, 0xAD, 0xF0, 0x0E, 'h', 'i'}));
    EXPECT_EQ(link.LCPCurrentState(), PppState::AckSent);
    Peer(kPppLcp, PppCode::ConfigureAck, request.identifier, request.data);
    EXPECT_EQ(link.LCPCurrentState(), PppState::Opened);
}

// Rows of LCP's answers outside the open link, on the automaton alone.
TEST(Lcp, AnswersByTheStateItIsIn) {
    PppLinkContext context;
    uint32_t random = 1;
    LCPService lcp(context, kPppoeMru, [&random] { return random++; });
    const auto peer = [&lcp](PppCode code, uint8_t identifier, const Options& data = {}) {
        const SecretBytes packet = BuildPppControlPacket(code, identifier, data);
        lcp.PPP_LCP_Interpret(*ParsePppControlPacket(packet), 0);
    };
    const auto sent = [&context] {
        std::vector<std::pair<PppCode, uint8_t>> codes;
        for (const PppOutgoing& out : std::exchange(context.outgoing, {})) {
            const auto packet = ParsePppControlPacket(out.packet);
            codes.emplace_back(packet->code, packet->identifier);
        }
        return codes;
    };
    using Codes = std::vector<std::pair<PppCode, uint8_t>>;

    // A Terminate-Request asked for before the link is up goes out, and the state stays.
    lcp.Expect();
    lcp.LcpOutput(PppCode::TerminateRequest, 0);
    EXPECT_EQ(sent(), (Codes{{PppCode::TerminateRequest, 1}}));
    EXPECT_EQ(lcp.State(), PppState::ReqSent);

    // We ask for no echo: a reply before the link is open is refused.
    peer(PppCode::EchoReply, 4, {0, 0, 0, 0});
    EXPECT_EQ(sent(), (Codes{{PppCode::CodeReject, 2}}));

    // A protocol we do not speak is refused in any state, under the identifier it came with.
    lcp.LcpSendProtocolReject(0x80FD, BuildPppControlPacket(PppCode::ConfigureRequest, 9, {}));
    EXPECT_EQ(sent(), (Codes{{PppCode::ProtocolReject, 9}}));

    // Rejected in Ack-Sent, the next request waits for the restart timer.
    lcp.LcpOutput(PppCode::ConfigureRequest, 0);
    const uint8_t request = sent().at(0).second;
    peer(PppCode::ConfigureRequest, 5);
    EXPECT_EQ(sent(), (Codes{{PppCode::ConfigureAck, 5}}));
    ASSERT_EQ(lcp.State(), PppState::AckSent);
    peer(PppCode::ConfigureReject, request, Option(1, {0x05, 0xD4}));
    EXPECT_EQ(sent(), Codes{});
    EXPECT_EQ(lcp.State(), PppState::AckSent);

    // In Stopping, a Terminate-Request is acknowledged and leaves the link in Starting.
    lcp.LcpOutput(PppCode::ConfigureRequest, 0);
    const uint8_t again = sent().at(0).second;
    peer(PppCode::ConfigureAck, again, Option(5, {0, 0, 0, 3}));  // the third number drawn, and no MRU
    ASSERT_EQ(lcp.State(), PppState::Opened) << static_cast<int>(lcp.State());
    peer(PppCode::EchoReply, 6, {0, 0, 0, 0});
    EXPECT_EQ(sent(), Codes{}) << "an echo's reply in the open link is taken";
    peer(PppCode::TerminateRequest, 7);
    ASSERT_EQ(lcp.State(), PppState::Stopping);
    peer(PppCode::TerminateRequest, 8);
    EXPECT_EQ(sent(), (Codes{{PppCode::TerminateAck, 7}, {PppCode::TerminateAck, 8}}));
    EXPECT_EQ(lcp.State(), PppState::Starting);
}

TEST_F(Link, ChapAnswersTheChallengeThenIpcpGivesTheAddress) {
    Peer(kPppChap, static_cast<PppCode>(1), 0x2A, Options{1, 0xEE});  // before LCP is open: not ours
    OpenLcp(kChapMd5);
    EXPECT_TRUE(Take().empty());

    Options challenge = {16};
    for (uint8_t i = 0; i < 16; ++i) challenge.push_back(i);
    challenge.insert(challenge.end(), {'s', 'r', 'v'});
    Peer(kPppChap, static_cast<PppCode>(1), 0x2A, challenge);
    const Sent response = One();
    EXPECT_EQ(response.protocol, kPppChap);
    EXPECT_EQ(response.code, static_cast<PppCode>(2));
    EXPECT_EQ(response.identifier, 0x2A);
    ASSERT_EQ(response.data.size(), 17u + 4u);  // 21 + the name's length, with the header
    EXPECT_EQ(response.data[0], 16);
    const auto digest = ChapMd5(0x2A, AsBytes(std::string_view("secret")), Bytes(challenge).subspan(1, 16));
    EXPECT_TRUE(SameBytes(Bytes(response.data).subspan(1, 16), digest));
    EXPECT_EQ(std::string(response.data.begin() + 17, response.data.end()), "user");

    Peer(kPppChap, static_cast<PppCode>(3), 0x2A, {});
    EXPECT_EQ(link.Phase(), PppPhase::Network);
    link.Debug().Take();
    NegotiateIpcp();
    EXPECT_EQ(link.Phase(), PppPhase::Up);
    // The peer's Nak reached us after we had acknowledged its request.
    const auto texts = link.Debug().Take();
    const auto nak = std::ranges::find(texts, u"PPP_LCP_Configure_Request before NCP_Configure_Nak_Check\n");
    ASSERT_NE(nak, texts.end());
    EXPECT_NE(std::find(nak, texts.end(), u"NCP_Configure_Nak_Check Status = 0\n"), texts.end());
    EXPECT_EQ(link.Ipcp().Address(), (EFI_IPv4_ADDRESS{{10, 1, 2, 3}}));  // not the peer's own
    EXPECT_EQ(link.Ipcp().PeerAddress(), (EFI_IPv4_ADDRESS{{10, 0, 0, 1}}));
    EXPECT_EQ(link.Ipcp().PrimaryDns(), (EFI_IPv4_ADDRESS{{10, 0, 0, 1}}));
}

TEST(ChapMd5, IsTheDigestOfIdentifierSecretAndChallenge) {
    // MD5("abc"), from the digest's own definition.
    const uint8_t expected[] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    const uint8_t b[] = {'b'}, c[] = {'c'};
    EXPECT_TRUE(SameBytes(ChapMd5('a', b, c), expected));
}

TEST_F(Link, ARefusedChapLoginFailsCleanly) {
    OpenLcp(kChapMd5);
    Peer(kPppChap, static_cast<PppCode>(4), 1, {});
    EXPECT_EQ(link.Phase(), PppPhase::Failed);
    EXPECT_STREQ(PppFailureText(link.Failure()), "CHAP_FAIL");
    EXPECT_TRUE(Take().empty());  // the session's PADT tells the peer
}

TEST_F(Link, ARefusedPapLoginFailsCleanly) {
    OpenLcp(kPap);
    const Sent request = One();
    EXPECT_EQ(request.data, (Options{4, 'u', 's', 'e', 'r', 6, 's', 'e', 'c', 'r', 'e', 't'}));
    Peer(kPppPap, static_cast<PppCode>(3), request.identifier, {});
    EXPECT_EQ(link.Phase(), PppPhase::Failed);
    EXPECT_STREQ(PppFailureText(link.Failure()), "PAP_FAIL");
    EXPECT_TRUE(Take().empty());
}

TEST_F(Link, PapResendsUntilAnsweredThenIpcpStarts) {
    OpenLcp(kPap);
    const Sent first = One();
    EXPECT_EQ(first.protocol, kPppPap);
    Elapse(kPppRestartTime);
    const Sent again = One();
    EXPECT_EQ(again.protocol, kPppPap);
    Peer(kPppPap, static_cast<PppCode>(2), again.identifier, {});
    EXPECT_EQ(link.Phase(), PppPhase::Network);
    NegotiateIpcp();
    EXPECT_EQ(link.Phase(), PppPhase::Up);
}

TEST_F(Link, WithoutAuthenticationIpcpStartsAtOnce) {
    OpenLcp({});
    EXPECT_EQ(link.Phase(), PppPhase::Network);
    NegotiateIpcp();
    EXPECT_EQ(link.Phase(), PppPhase::Up);
}

TEST_F(Link, IpcpTakesTheNameServersThatThePeerNamesAndRefusesTheEmptyOnes) {
    OpenLcp({});
    Take();
    const Options named = Option(3, {10, 0, 0, 1}) + Option(129, {10, 0, 0, 53}) + Option(131, {10, 0, 0, 54});
    Peer(kPppIpcp, PppCode::ConfigureRequest, 1, named);
    Sent answer = One();
    EXPECT_EQ(answer.code, PppCode::ConfigureAck);
    EXPECT_EQ(answer.data, named);
    EXPECT_EQ(link.Ipcp().PrimaryDns(), (EFI_IPv4_ADDRESS{{10, 0, 0, 53}}));
    EXPECT_EQ(link.Ipcp().SecondaryDns(), (EFI_IPv4_ADDRESS{{10, 0, 0, 54}}));
    EXPECT_EQ(link.Ipcp().Address(), EFI_IPv4_ADDRESS{});

    Peer(kPppIpcp, PppCode::ConfigureRequest, 2, Option(3, {10, 0, 0, 1}) + Option(129, {0, 0, 0, 0}));
    answer = One();
    EXPECT_EQ(answer.code, PppCode::ConfigureReject);
    EXPECT_EQ(answer.data, Option(129, {0, 0, 0, 0}));

    // A Protocol-Reject is LCP's: under IPCP it is a code like any other that IPCP does not know.
    Peer(kPppIpcp, PppCode::ProtocolReject, 3, Options{0x80, 0xFD});
    answer = One();
    EXPECT_EQ(answer.protocol, kPppIpcp);
    EXPECT_EQ(answer.code, PppCode::CodeReject);
}

TEST_F(Link, IpcpDropsRejectedNameServersButNotTheAddress) {
    OpenLcp({});
    Sent request = Take().back();
    link.Debug().Take();
    Peer(kPppIpcp, PppCode::ConfigureReject, request.identifier, Option(131, {0, 0, 0, 0}));
    // The check names the packet that it reads before the options in it.
    const auto texts = link.Debug().Take();
    const auto check = std::ranges::find(texts, u"NCP_IP_Configure_Reject_Check\n");
    ASSERT_LT(std::distance(texts.begin(), check) + 3, std::ssize(texts));
    EXPECT_EQ(
        std::vector(check + 1, check + 4),
        (std::vector<std::u16string>{Format(u"(LCP_PACKET *)PacketBuffer)->Identifier = %x\n", request.identifier),
                                     Format(u"LCPService->ReceiveIdentifier = %x\n", request.identifier),
                                     u"[NCP_IP_Configure_Reject_Check] ALLTypeLength = 6\n"}));
    request = One();
    EXPECT_EQ(request.data, Option(3, {0, 0, 0, 0}) + Option(129, {0, 0, 0, 0}));

    Peer(kPppIpcp, PppCode::ConfigureReject, request.identifier, Option(3, {0, 0, 0, 0}));
    EXPECT_EQ(link.IPCPCurrentState(), PppState::Stopped);
    EXPECT_EQ(link.LCPCurrentState(), PppState::Stopped);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(link.Phase(), PppPhase::Failed);
    EXPECT_STREQ(PppFailureText(link.Failure()), "IPCP_FAIL");
}

}  // namespace
}  // namespace foyer::test
