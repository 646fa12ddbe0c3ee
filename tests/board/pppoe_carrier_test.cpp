// The IPv4 that a card carries in the setup driver's PPPoE session: the frames as the concentrator sees them, and the
// card's protocol as the managed network above it sees it.
#include "board/platform/pppoe_carrier.h"

#include <deque>
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "base/protocol.h"
#include "board/platform/session_frames.h"
#include "tests/firmware/firmware.h"
#include "uefi/simple_network.h"

namespace foyer::test {
namespace {

using Frame = std::vector<uint8_t>;
using board::AnswerArp;
using board::UnwrapIpv4;
using board::WrapIpv4;

constexpr uint8_t kOwn[6] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
constexpr uint8_t kServer[6] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
constexpr uint8_t kOther[6] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x09};
constexpr EFI_IPv4_ADDRESS kStation{{10, 1, 2, 3}}, kServerIp{{10, 0, 0, 1}};

VornPppoeData Session(uint8_t active = 1) {
    VornPppoeData session{.active = active,
                          .etherType = VornPppoeData::kSessionEtherType,
                          .versionType = VornPppoeData::kVersionType,
                          .sessionId = 0x3412,  // 0x1234 on the wire
                          .protocol = VornPppoeData::kIpv4Protocol};
    std::memcpy(session.ClientAddress, kOwn, 6);
    std::memcpy(session.ServerAddress, kServer, 6);
    return session;
}

uint16_t Fold(Bytes bytes, uint32_t sum = 0) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
        sum += static_cast<uint32_t>(bytes[i] << 8 | (i + 1 < bytes.size() ? bytes[i + 1] : 0));
    }
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(sum);
}

// An IPv4 packet from us to the server: UDP with `payload`, or a TCP opening that offers `mss`.
Frame Ipv4(uint8_t protocol, Bytes payload) {
    ByteWriter ip;
    ip.U8(0x45).U8(0).U16Be(static_cast<uint16_t>(20 + payload.size())).U32(0).U8(64).U8(protocol).U16(0);
    ip.Write(kStation).Write(kServerIp).Bytes(payload);
    return ip.Take();
}

Frame TcpSyn(uint16_t mss) {
    ByteWriter tcp;
    tcp.U16Be(49152).U16Be(80).U32Be(1).U32Be(0).U8(7 << 4).U8(0x02).U16Be(65535).U16(0).U16(0);
    tcp.U8(1).U8(2).U8(4).U16Be(mss).U8(0).U8(0).U8(0);  // a no-op, the size, and the end
    Frame packet = Ipv4(6, tcp.View());
    ByteWriter pseudo;
    pseudo.Bytes(Bytes(packet).subspan(12, 8)).U8(0).U8(6).U16Be(static_cast<uint16_t>(packet.size() - 20));
    const uint16_t checksum = static_cast<uint16_t>(~Fold(Bytes(packet).subspan(20), Fold(pseudo.View())));
    packet[36] = static_cast<uint8_t>(checksum >> 8);
    packet[37] = static_cast<uint8_t>(checksum);
    return packet;
}

bool TcpChecksumHolds(Bytes packet) {
    ByteWriter pseudo;
    pseudo.Bytes(packet.subspan(12, 8)).U8(0).U8(6).U16Be(static_cast<uint16_t>(packet.size() - 20));
    return Fold(packet.subspan(20), Fold(pseudo.View())) == 0xFFFF;
}

uint16_t OfferedMss(Bytes packet) {
    return static_cast<uint16_t>(packet[20 + 23] << 8 | packet[20 + 24]);  // after the no-op
}

Frame Ppp(std::initializer_list<uint8_t> protocol, Bytes packet) {
    Frame ppp(protocol);
    ppp.insert(ppp.end(), packet.begin(), packet.end());
    return ppp;
}

// A frame of a session: `ppp` after the session header, from the concentrator unless said otherwise.
Frame SessionFrame(const uint8_t (&source)[6], uint16_t sessionId, Bytes ppp, size_t padding = 0,
                   const uint8_t (&destination)[6] = kOwn) {
    ByteWriter frame;
    frame.Bytes(destination).Bytes(source).U16Be(0x8864).U8(0x11).U8(0).U16Be(sessionId);
    frame.U16Be(static_cast<uint16_t>(ppp.size())).Bytes(ppp).Zeros(padding);
    return frame.Take();
}

Frame ToConcentrator(Bytes packet) {
    return SessionFrame(kOwn, 0x1234, Ppp({0x00, 0x21}, packet), 0, kServer);
}

Frame Plain(uint16_t etherType, Bytes payload) {
    ByteWriter frame;
    frame.Bytes(kOwn).Bytes(kServer).U16Be(etherType).Bytes(payload);
    return frame.Take();
}

Frame ArpRequest(const uint8_t (&sender)[6], EFI_IPv4_ADDRESS from, EFI_IPv4_ADDRESS target, uint16_t operation = 1) {
    ByteWriter arp;
    arp.U16Be(1).U16Be(0x0800).U8(6).U8(4).U16Be(operation).Bytes(sender).Write(from).Zeros(6).Write(target);
    return arp.Take();
}

TEST(SessionFrames, AnIpv4PacketGoesInOneSessionFrameToTheConcentrator) {
    const Frame packet = Ipv4(17, Frame(100, 0xAB));
    Frame padded = packet;
    padded.resize(packet.size() + 6);  // a card's minimum frame
    const auto frame = WrapIpv4(Session(), padded);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, ToConcentrator(packet));
}

TEST(SessionFrames, NothingLargerThanTheSessionTakesIsWrapped) {
    EXPECT_TRUE(WrapIpv4(Session(), Ipv4(17, Frame(1492 - 20))));
    EXPECT_FALSE(WrapIpv4(Session(), Ipv4(17, Frame(1492 - 20 + 1))));
    Frame lying = Ipv4(17, Frame(8));
    lying[3] += 1;  // a total length past the buffer
    EXPECT_FALSE(WrapIpv4(Session(), lying));
    EXPECT_FALSE(WrapIpv4(Session(), Frame{0x60, 0, 0, 0}));
}

TEST(SessionFrames, ATcpOpeningOffersNoLargerSegmentThanTheSessionCarriesEitherWay) {
    for (const auto& [offered, sent] : {std::pair<uint16_t, uint16_t>{1460, 1452}, {1400, 1400}}) {
        const auto out = WrapIpv4(Session(), TcpSyn(offered));
        ASSERT_TRUE(out);
        const Bytes packet = Bytes(*out).subspan(22);
        EXPECT_EQ(OfferedMss(packet), sent);
        EXPECT_TRUE(TcpChecksumHolds(packet));

        Frame in = SessionFrame(kServer, 0x1234, Ppp({0x00, 0x21}, TcpSyn(offered)));
        const auto length = UnwrapIpv4(Session(), in);
        ASSERT_TRUE(length);
        EXPECT_EQ(OfferedMss(Bytes(in).subspan(14, *length - 14)), sent);
        EXPECT_TRUE(TcpChecksumHolds(Bytes(in).subspan(14, *length - 14)));
    }
}

TEST(SessionFrames, OurSessionsIpv4ComesOutAsThePlainFrameAConcentratorWouldSend) {
    const Frame packet = Ipv4(17, Frame(30, 0x5A));
    for (const auto& protocol : {std::initializer_list<uint8_t>{0x00, 0x21}, {0x21}}) {  // compressed or not
        Frame frame = SessionFrame(kServer, 0x1234, Ppp(protocol, packet), 10);
        const auto length = UnwrapIpv4(Session(), frame);
        ASSERT_TRUE(length);
        frame.resize(*length);
        EXPECT_EQ(frame, Plain(0x0800, packet));
    }
}

TEST(SessionFrames, EveryOtherFrameStaysAsItWas) {
    const Frame packet = Ipv4(17, Frame(30));
    Frame truncated = SessionFrame(kServer, 0x1234, Ppp({0x00, 0x21}, packet));
    truncated.resize(truncated.size() - 1);
    Frame broken = SessionFrame(kServer, 0x1234, Ppp({0x00, 0x21}, Frame(30)));
    const Frame cases[] = {
        SessionFrame(kServer, 0x4321, Ppp({0x00, 0x21}, packet)),  // another session
        SessionFrame(kOther, 0x1234, Ppp({0x00, 0x21}, packet)),   // another concentrator
        SessionFrame(kServer, 0x1234, Ppp({0xC0, 0x21}, packet)),  // LCP
        truncated,                                                 // shorter than its length says
        broken,                                                    // no IPv4 inside
        Frame(kOwn, kOwn + 6),
    };
    for (const Frame& original : cases) {
        Frame frame = original;
        EXPECT_FALSE(UnwrapIpv4(Session(), frame));
        EXPECT_EQ(frame, original);
    }
}

TEST(SessionFrames, OurArpRequestsAreAnsweredWithTheConcentratorsAddress) {
    const auto answer = AnswerArp(Session(), ArpRequest(kOwn, kStation, kServerIp));
    ASSERT_TRUE(answer);
    ByteWriter reply;
    reply.U16Be(1).U16Be(0x0800).U8(6).U8(4).U16Be(2).Bytes(kServer).Write(kServerIp).Bytes(kOwn).Write(kStation);
    EXPECT_EQ(*answer, Plain(0x0806, reply.View()));

    EXPECT_FALSE(AnswerArp(Session(), ArpRequest(kOwn, {}, kStation)));            // a probe
    EXPECT_FALSE(AnswerArp(Session(), ArpRequest(kOwn, kStation, kStation)));      // an announcement
    EXPECT_FALSE(AnswerArp(Session(), ArpRequest(kOther, kServerIp, kStation)));   // someone else's
    EXPECT_FALSE(AnswerArp(Session(), ArpRequest(kOwn, kStation, kServerIp, 2)));  // a reply
    EXPECT_FALSE(AnswerArp(Session(), Frame(20)));
}

// A card's own driver: it keeps what is sent, hands the buffers back in order, and receives what the test queues.
struct FakeCard {
    static inline FakeCard* current = nullptr;

    FakeCard() {
        current = this;
        std::memcpy(mode.CurrentAddress.Addr, kOwn, 6);
        EXPECT_EQ(InstallInterface(handle, EFI_SIMPLE_NETWORK_PROTOCOL::kGuid, &snp), EFI_SUCCESS);
    }
    ~FakeCard() { current = nullptr; }

    static EFI_STATUS EFIAPI GetStatus(EFI_SIMPLE_NETWORK_PROTOCOL*, uint32_t*, void** buffer) {
        if (buffer != nullptr) {
            *buffer = current->completed.empty() ? nullptr : current->completed.front();
            if (!current->completed.empty()) current->completed.pop_front();
        }
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Transmit(EFI_SIMPLE_NETWORK_PROTOCOL*, size_t header, size_t size, void* buffer,
                                      EFI_MAC_ADDRESS*, EFI_MAC_ADDRESS*, uint16_t* protocol) {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        current->wire.push_back(Frame(bytes, bytes + size));
        if (header != 0) {  // the card writes the header
            current->wire.back()[12] = static_cast<uint8_t>(*protocol >> 8);
            current->wire.back()[13] = static_cast<uint8_t>(*protocol);
        }
        current->completed.push_back(buffer);
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Receive(EFI_SIMPLE_NETWORK_PROTOCOL*, size_t* header, size_t* size, void* buffer,
                                     EFI_MAC_ADDRESS*, EFI_MAC_ADDRESS*, uint16_t* protocol) {
        if (current->incoming.empty()) return EFI_NOT_READY;
        const Frame frame = current->incoming.front();
        current->incoming.pop_front();
        if (*size < frame.size()) return EFI_BUFFER_TOO_SMALL;
        std::memcpy(buffer, frame.data(), frame.size());
        *size = frame.size();
        if (header != nullptr) *header = 14;
        if (protocol != nullptr) *protocol = static_cast<uint16_t>(frame[12] << 8 | frame[13]);
        return EFI_SUCCESS;
    }

    EFI_SIMPLE_NETWORK_MODE mode{};
    EFI_SIMPLE_NETWORK_PROTOCOL snp{.GetStatus = GetStatus, .Transmit = Transmit, .Receive = Receive, .Mode = &mode};
    EFI_HANDLE handle = nullptr;
    std::vector<Frame> wire;
    std::deque<void*> completed;
    std::deque<Frame> incoming;
};

class PppoeCarrier : public FirmwareTest {
protected:
    PppoeCarrier() { EXPECT_EQ(board::InstallPppoeCarrier(), EFI_SUCCESS); }

    void Publish() { ASSERT_EQ(InstallInterface(driver_, VornPppoeData::kGuid, &session_), EFI_SUCCESS); }

    // Sends as the managed network does, with the header in the frame, and waits for the buffer to come back.
    void Send(uint16_t etherType, const Frame& payload) {
        sent_ = Plain(etherType, payload);
        ASSERT_EQ(card_.snp.Transmit(&card_.snp, 0, sent_.size(), sent_.data(), nullptr, nullptr, nullptr),
                  EFI_SUCCESS);
        void* back = nullptr;
        ASSERT_EQ(card_.snp.GetStatus(&card_.snp, nullptr, &back), EFI_SUCCESS);
        EXPECT_EQ(back, sent_.data());
    }

    std::optional<Frame> Take() {
        Frame buffer(1536);
        size_t size = buffer.size(), header = 0;
        uint16_t protocol = 0;
        if (card_.snp.Receive(&card_.snp, &header, &size, buffer.data(), nullptr, nullptr, &protocol) != EFI_SUCCESS)
            return std::nullopt;
        EXPECT_EQ(header, 14u);
        EXPECT_EQ(protocol, buffer[12] << 8 | buffer[13]);
        buffer.resize(size);
        return buffer;
    }

    FakeCard card_;
    VornPppoeData session_ = Session();
    EFI_HANDLE driver_ = nullptr;
    Frame sent_;
};

TEST_F(PppoeCarrier, WithoutASessionTheCardIsLeftAlone) {
    const Frame packet = Ipv4(17, Frame(40));
    Send(0x0800, packet);
    Send(0x0806, ArpRequest(kOwn, kStation, kServerIp));
    ASSERT_EQ(card_.wire.size(), 2u);
    EXPECT_EQ(card_.wire[1], sent_);
    EXPECT_EQ(Frame(card_.wire[0].begin() + 14, card_.wire[0].end()), packet);

    session_.active = 0;
    Publish();
    const Frame incoming = SessionFrame(kServer, 0x1234, Ppp({0x00, 0x21}, packet));
    card_.incoming.push_back(incoming);
    EXPECT_EQ(Take(), incoming);
}

TEST_F(PppoeCarrier, InASessionIpv4TravelsInSessionFramesAndArpNeverReachesTheWire) {
    Publish();
    const Frame packet = Ipv4(17, Frame(40, 1));
    Send(0x0800, packet);
    ASSERT_EQ(card_.wire.size(), 1u);
    EXPECT_EQ(card_.wire[0], ToConcentrator(packet));

    // The card's header, when the caller leaves it to the card.
    uint16_t type = 0x0800;
    Frame bare(14);
    bare.insert(bare.end(), packet.begin(), packet.end());
    ASSERT_EQ(card_.snp.Transmit(&card_.snp, 14, bare.size(), bare.data(), nullptr, nullptr, &type), EFI_SUCCESS);
    EXPECT_EQ(card_.wire.back(), card_.wire[0]);
    void* back = nullptr;
    ASSERT_EQ(card_.snp.GetStatus(&card_.snp, nullptr, &back), EFI_SUCCESS);
    EXPECT_EQ(back, bare.data());
    card_.wire.pop_back();

    Send(0x0806, ArpRequest(kOwn, kStation, kServerIp));
    ASSERT_EQ(card_.wire.size(), 1u);
    EXPECT_EQ(Take(), AnswerArp(session_, ArpRequest(kOwn, kStation, kServerIp)));
    EXPECT_EQ(Take(), std::nullopt);

    Frame large(14);
    const Frame full = Ipv4(17, Frame(1480));  // as large as a plain card takes
    large.insert(large.end(), full.begin(), full.end());
    EXPECT_EQ(card_.snp.Transmit(&card_.snp, 14, large.size(), large.data(), nullptr, nullptr, &type),
              EFI_INVALID_PARAMETER);
    EXPECT_EQ(card_.wire.size(), 1u);
}

TEST_F(PppoeCarrier, InASessionItsFramesArriveAsPlainIpv4AndOthersAsTheyCame) {
    Publish();
    const Frame packet = Ipv4(17, Frame(40, 2));
    const Frame lcp = SessionFrame(kServer, 0x1234, Ppp({0xC0, 0x21}, Frame{9, 1, 0, 8, 0, 0, 0, 0}));
    card_.incoming = {SessionFrame(kServer, 0x1234, Ppp({0x00, 0x21}, packet)), lcp};
    EXPECT_EQ(Take(), Plain(0x0800, packet));
    EXPECT_EQ(Take(), lcp);
}

}  // namespace
}  // namespace foyer::test
