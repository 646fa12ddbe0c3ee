#include <algorithm>
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "update/net/pppoe_discovery.h"

namespace foyer::test {
namespace {

constexpr MacAddress kOwn = {{0x52, 0x54, 0x00, 0x12, 0x34, 0x56}};
constexpr MacAddress kServer = {{0x52, 0x54, 0x00, 0xAA, 0xBB, 0xCC}};
constexpr MacAddress kOther = {{0x52, 0x54, 0x00, 0xDD, 0xEE, 0xFF}};
constexpr uint16_t kSession = 0x1234;

std::vector<uint8_t> Tag(PppoeTag type, std::string_view value) {
    std::vector<uint8_t> tags;
    AddPppoeTag(tags, type, AsBytes(value));
    return tags;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Discovery : testing::Test {
    PppoeDiscovery discovery{kOwn};
    std::vector<uint8_t> hostUniq;  // of the last PADI or PADR

    std::vector<PppoeFrame> Sent(std::vector<std::vector<uint8_t>>& keep) {
        keep = discovery.TakeOutgoing();
        std::vector<PppoeFrame> frames;
        for (const auto& bytes : keep) {
            auto frame = ParsePppoeFrame(bytes);
            EXPECT_TRUE(frame);
            if (!frame) continue;
            const auto tags = ParseDiscoveryTags(frame->payload);
            if (tags && tags->hostUniq) hostUniq = *tags->hostUniq;
            frames.push_back(*frame);
        }
        return frames;
    }
    size_t SentCount(PppoeCode code) {
        std::vector<std::vector<uint8_t>> keep;
        size_t count = 0;
        for (const PppoeFrame& frame : Sent(keep)) count += frame.code == code;
        return count;
    }
    std::vector<uint8_t> Uniq() const {
        std::vector<uint8_t> tags;
        AddPppoeTag(tags, PppoeTag::HostUniq, hostUniq);
        return tags;
    }
    void Deliver(PppoeCode code, Bytes tags, uint16_t session = 0, MacAddress from = kServer, MacAddress to = kOwn) {
        discovery.Receive({.destination = to,
                           .source = from,
                           .etherType = kPppoeDiscoveryType,
                           .code = code,
                           .sessionId = session,
                           .payload = tags});
    }
    std::vector<uint8_t> GoodPado() {
        return Tag(PppoeTag::ServiceName, "BIOS") + Tag(PppoeTag::AcName, "ac") + Uniq();
    }
    void ReachSession() {
        discovery.Start();
        SentCount(PppoeCode::Padi);
        Deliver(PppoeCode::Pado, GoodPado());
        SentCount(PppoeCode::Padr);
        Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession);
        ASSERT_EQ(discovery.PPPOEState(), PppoeState::Session);
    }
};

TEST_F(Discovery, FindsTheServerAndEchoesItsCookie) {
    discovery.Start();
    std::vector<std::vector<uint8_t>> keep;
    auto sent = Sent(keep);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].destination, MacAddress::Broadcast());
    EXPECT_EQ(sent[0].source, kOwn);
    EXPECT_EQ(sent[0].code, PppoeCode::Padi);
    EXPECT_EQ(ParseDiscoveryTags(sent[0].payload)->serviceName, std::vector<uint8_t>({'B', 'I', 'O', 'S'}));

    Deliver(PppoeCode::Pado, GoodPado() + Tag(PppoeTag::AcCookie, "cookie"));
    sent = Sent(keep);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, PppoeCode::Padr);
    EXPECT_EQ(sent[0].destination, kServer);
    EXPECT_EQ(ParseDiscoveryTags(sent[0].payload)->acCookie, std::vector<uint8_t>({'c', 'o', 'o', 'k', 'i', 'e'}));

    Deliver(PppoeCode::Pado, GoodPado(), 0, kOther);  // a second offer comes too late
    EXPECT_EQ(SentCount(PppoeCode::Padr), 0u);

    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Session);
    EXPECT_EQ(discovery.Peer().server, kServer);
    EXPECT_EQ(discovery.Peer().sessionId, kSession);
}

TEST_F(Discovery, SendsSixPadisThenGivesUp) {
    discovery.Start();
    size_t padis = SentCount(PppoeCode::Padi);
    for (unsigned tick = 0; tick < kPppoeResends + 1; ++tick) {
        discovery.Tick();
        padis += SentCount(PppoeCode::Padi);
    }
    EXPECT_EQ(padis, 6u);
    EXPECT_TRUE(discovery.Failed());
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Idle);
}

TEST_F(Discovery, DropsOffersThatAreNotForUs) {
    discovery.Start();
    SentCount(PppoeCode::Padi);
    std::vector<uint8_t> otherUniq;
    AddPppoeTag(otherUniq, PppoeTag::HostUniq, std::array<uint8_t, 4>{9, 9, 9, 9});
    std::vector<uint8_t> laterUniq;  // the counter's first byte again, 256 requests on
    AddPppoeTag(laterUniq, PppoeTag::HostUniq, std::array<uint8_t, 4>{hostUniq[0], 1, 0, 0});
    const std::vector<uint8_t> badTags = {0x01, 0x01, 0x00, 0x10, 'B'};
    struct Case {
        const char* name;
        std::vector<uint8_t> tags;
        uint16_t session = 0;
        MacAddress to = kOwn;
    };
    const Case cases[] = {
        {"other Host-Uniq", Tag(PppoeTag::ServiceName, "BIOS") + Tag(PppoeTag::AcName, "ac") + otherUniq},
        {"Host-Uniq past its first byte", Tag(PppoeTag::ServiceName, "BIOS") + Tag(PppoeTag::AcName, "ac") + laterUniq},
        {"no Host-Uniq", Tag(PppoeTag::ServiceName, "BIOS") + Tag(PppoeTag::AcName, "ac")},
        {"no AC-Name", Tag(PppoeTag::ServiceName, "BIOS") + Uniq()},
        {"error tag", GoodPado() + Tag(PppoeTag::GenericError, "busy")},
        {"other service", Tag(PppoeTag::ServiceName, "ISP") + Tag(PppoeTag::AcName, "ac") + Uniq()},
        {"any service", Tag(PppoeTag::ServiceName, "") + Tag(PppoeTag::AcName, "ac") + Uniq()},
        {"no service", Tag(PppoeTag::AcName, "ac") + Uniq()},
        {"tag past the end", Uniq() + badTags},
        {"session id", GoodPado(), kSession},
        {"broadcast", GoodPado(), 0, MacAddress::Broadcast()},
    };
    for (const Case& c : cases) {
        Deliver(PppoeCode::Pado, c.tags, c.session, kServer, c.to);
        EXPECT_EQ(SentCount(PppoeCode::Padr), 0u) << c.name;
        EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadiSent) << c.name;
    }
}

// An offer that is dropped still counts as an answer: the resends start again from it.
TEST_F(Discovery, AnyOfferStartsTheResendsAgain) {
    discovery.Start();
    size_t padis = SentCount(PppoeCode::Padi);
    constexpr unsigned kBeforeOffer = 3;
    for (unsigned tick = 0; tick < kBeforeOffer; ++tick) {
        discovery.Tick();
        padis += SentCount(PppoeCode::Padi);
    }
    Deliver(PppoeCode::Pado, Tag(PppoeTag::ServiceName, "ISP") + Tag(PppoeTag::AcName, "ac") + Uniq());
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadiSent);
    for (unsigned tick = 0; tick < kPppoeResends + 1; ++tick) {
        discovery.Tick();
        padis += SentCount(PppoeCode::Padi);
    }
    EXPECT_EQ(padis, 1 + kBeforeOffer + kPppoeResends);
    EXPECT_TRUE(discovery.Failed());
}

// Only the concentrator that the request went to may confirm it, and only with a session.
TEST_F(Discovery, APadsFromAnotherMachineOrWithoutSessionIsDropped) {
    discovery.Start();
    SentCount(PppoeCode::Padi);
    Deliver(PppoeCode::Pado, GoodPado());
    SentCount(PppoeCode::Padr);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession, kOther);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), 0);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadrSent);
    EXPECT_FALSE(discovery.Failed());
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Session);
}

TEST_F(Discovery, ARefusedRequestIsResentUntilTheRetriesRunOut) {
    discovery.Start();
    SentCount(PppoeCode::Padi);
    Deliver(PppoeCode::Pado, GoodPado());
    SentCount(PppoeCode::Padr);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::GenericError, "no sessions") + Uniq(), kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadrSent);
    size_t padrs = 0;
    for (unsigned tick = 0; tick < kPppoeResends + 1; ++tick) {
        discovery.Tick();
        padrs += SentCount(PppoeCode::Padr);
    }
    EXPECT_EQ(padrs, kPppoeResends);
    EXPECT_TRUE(discovery.Failed());
}

// The session is for the service asked for: a confirmation that names none is dropped, one for another service ended.
TEST_F(Discovery, APadsMustNameOurService) {
    discovery.Start();
    SentCount(PppoeCode::Padi);
    Deliver(PppoeCode::Pado, GoodPado());
    SentCount(PppoeCode::Padr);
    Deliver(PppoeCode::Pads, Uniq(), kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadrSent);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "") + Uniq(), kSession);
    EXPECT_EQ(SentCount(PppoeCode::Padt), 1u);
    EXPECT_TRUE(discovery.Failed());
}

TEST_F(Discovery, OnlyOurSessionsPadtEndsIt) {
    ReachSession();
    Deliver(PppoeCode::Padt, {}, kSession + 1);
    Deliver(PppoeCode::Padt, {}, kSession, kOther);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Session);
    Deliver(PppoeCode::Padt, {}, kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadtReceived);
    EXPECT_TRUE(discovery.Failed());
}

TEST_F(Discovery, TerminatingASessionSendsPadt) {
    ReachSession();
    discovery.PPPOETerminate();
    std::vector<std::vector<uint8_t>> keep;
    const auto sent = Sent(keep);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, PppoeCode::Padt);
    EXPECT_EQ(sent[0].sessionId, kSession);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Idle);
}

bool Logged(const std::vector<std::u16string>& texts, std::u16string_view text) {
    return std::ranges::find(texts, text) != texts.end();
}

// Looking again after the peer ended the session: only the concentrator that the first offer named is taken, until
// the session is terminated.
TEST_F(Discovery, LookingAgainTakesOnlyTheFirstOffersConcentrator) {
    const auto cookie = Tag(PppoeTag::AcCookie, "cookie");
    discovery.Start();
    SentCount(PppoeCode::Padi);
    Deliver(PppoeCode::Pado, GoodPado() + cookie);
    SentCount(PppoeCode::Padr);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession);
    Deliver(PppoeCode::Padt, {}, kSession);
    ASSERT_EQ(discovery.PPPOEState(), PppoeState::PadtReceived);

    discovery.Start();
    SentCount(PppoeCode::Padi);
    discovery.Debug().Take();
    Deliver(PppoeCode::Pado, Tag(PppoeTag::ServiceName, "BIOS") + Tag(PppoeTag::AcName, "other-ac") + Uniq() + cookie,
            0, kOther);
    EXPECT_EQ(SentCount(PppoeCode::Padr), 0u);
    auto texts = discovery.Debug().Take();
    EXPECT_TRUE(Logged(texts, u"ConfigData->ACName is ac\n"));
    EXPECT_TRUE(Logged(texts, u"Received ACName is other-ac\n"));
    EXPECT_TRUE(Logged(texts, u"AC Name different with earlier record\n"));

    for (const auto& otherCookie : {Tag(PppoeTag::AcCookie, "crumb"), std::vector<uint8_t>()}) {
        Deliver(PppoeCode::Pado, GoodPado() + otherCookie, 0, kOther);
        EXPECT_EQ(SentCount(PppoeCode::Padr), 0u);
        EXPECT_TRUE(Logged(discovery.Debug().Take(), u"AC Cookie different with earlier record\n"));
    }
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadiSent);

    Deliver(PppoeCode::Pado, GoodPado() + cookie);
    std::vector<std::vector<uint8_t>> keep;
    const auto sent = Sent(keep);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, PppoeCode::Padr);
    EXPECT_EQ(sent[0].destination, kServer);
    Deliver(PppoeCode::Pads, Tag(PppoeTag::ServiceName, "BIOS") + Uniq(), kSession + 1);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::Session);
    EXPECT_EQ(discovery.Peer().sessionId, kSession + 1);

    // Terminated, it forgets the concentrator and the service: another may answer, with no service named.
    discovery.PPPOETerminate();
    EXPECT_EQ(SentCount(PppoeCode::Padt), 1u);
    discovery.Start();
    const auto padi = Sent(keep);
    ASSERT_EQ(padi.size(), 1u);
    EXPECT_EQ(ParseDiscoveryTags(padi[0].payload)->serviceName, std::vector<uint8_t>());
    Deliver(PppoeCode::Pado, GoodPado(), 0, kOther);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadiSent);
    Deliver(PppoeCode::Pado, Tag(PppoeTag::ServiceName, "") + Tag(PppoeTag::AcName, "other-ac") + Uniq(), 0, kOther);
    EXPECT_EQ(discovery.PPPOEState(), PppoeState::PadrSent);
    EXPECT_EQ(SentCount(PppoeCode::Padr), 1u);
}

TEST(PppoeSession, CarriesPppOnlyBetweenTheTwoEnds) {
    const PppoeSessionPeer peer{kOwn, kServer, kSession};
    const std::vector<uint8_t> ppp = {1, 2, 3, 4};
    const auto bytes = peer.NewPppFrame(0xC021, ppp);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 20u + 2u + ppp.size());

    // What the server sends, seen from our side.
    const PppoeSessionPeer server{kServer, kOwn, kSession};
    const auto fromServer = *server.NewPppFrame(0xC021, ppp);
    const auto frame = ParsePppoeFrame(fromServer);
    ASSERT_TRUE(frame);
    const auto packet = peer.Unwrap(*frame);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->protocol, 0xC021);
    EXPECT_TRUE(SameBytes(packet->data, ppp));

    auto changed = [&](auto change) {
        PppoeFrame copy = *frame;
        change(copy);
        return peer.Unwrap(copy).has_value();
    };
    EXPECT_FALSE(changed([](PppoeFrame& f) { f.code = PppoeCode::Padt; }));
    EXPECT_FALSE(changed([](PppoeFrame& f) { f.sessionId = kSession + 1; }));
    EXPECT_FALSE(changed([](PppoeFrame& f) { f.source = kOther; }));
    EXPECT_FALSE(changed([](PppoeFrame& f) { f.destination = kOther; }));
    EXPECT_FALSE(changed([](PppoeFrame& f) { f.payload = f.payload.first(1); }));

    EXPECT_FALSE(peer.NewPppFrame(0x0021, std::vector<uint8_t>(kPppoeMru - 1)));
    EXPECT_TRUE(peer.NewPppFrame(0x0021, std::vector<uint8_t>(kPppoeMru - 2)));
}

TEST(PppoeSession, AFrameMustHoldTheLengthItClaims) {
    auto bytes = *PppoeSessionPeer{kOwn, kServer, kSession}.NewPppFrame(0xC021, std::vector<uint8_t>{1, 2, 3, 4});
    EXPECT_TRUE(ParsePppoeFrame(bytes));
    bytes.push_back(0);  // Ethernet padding is allowed
    EXPECT_EQ(ParsePppoeFrame(bytes)->payload.size(), 6u);
    const auto refusal = [](Bytes frame) {
        NetDebugLog log;
        EXPECT_FALSE(ParsePppoeFrame(frame, &log));
        std::u16string said;
        for (const std::u16string& text : log.Take()) said += text;
        return said;
    };
    bytes.resize(bytes.size() - 2);
    EXPECT_EQ(refusal(bytes), u"Wrong Length: 6\nPacket is Invalid\n");
    EXPECT_EQ(refusal(std::vector<uint8_t>(19)), u"Receive Discovery Packet Size Error\n");
    bytes[14] = 0x12;
    EXPECT_EQ(refusal(bytes), u"Wrong Type: 0x12\nPacket is Invalid\n");
}

}  // namespace
}  // namespace foyer::test
