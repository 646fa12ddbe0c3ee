#include "board/platform/session_frames.h"

#include <cstddef>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace foyer::board {
namespace {

struct [[gnu::packed]] SessionHeader {
    uint8_t versionType;
    uint8_t code;
    uint16_t sessionId;  // as it travels
    uint16_t lengthBe;   // of what follows, the PPP protocol too
};
static_assert(sizeof(SessionHeader) == 6);

constexpr size_t kPppProtocolSize = 2;
constexpr size_t kSessionFrameHeaderSize = kEthernetHeaderSize + sizeof(SessionHeader);
constexpr uint16_t kPppIpv4 = 0x0021;

struct [[gnu::packed]] Ipv4Header {
    static constexpr uint8_t kVersion = 4;
    static constexpr uint8_t kTcp = 6;
    static constexpr uint16_t kFragmentOffsetMask = 0x1FFF;

    uint8_t versionAndSize;  // the size in words, in the low nibble
    uint8_t service;
    uint16_t totalLengthBe;
    uint16_t identification;
    uint16_t fragmentBe;
    uint8_t timeToLive;
    uint8_t protocol;
    uint16_t checksum;
    EFI_IPv4_ADDRESS source;
    EFI_IPv4_ADDRESS destination;

    size_t Size() const { return static_cast<size_t>(versionAndSize & 0x0F) * 4; }
};
static_assert(sizeof(Ipv4Header) == 20);

struct [[gnu::packed]] TcpHeader {
    static constexpr uint8_t kSyn = 0x02;

    uint16_t sourcePort;
    uint16_t destinationPort;
    uint32_t sequence;
    uint32_t acknowledgement;
    uint8_t dataOffset;  // the header's size in words, in the high nibble
    uint8_t flags;
    uint16_t window;
    uint16_t checksumBe;
    uint16_t urgent;

    size_t Size() const { return static_cast<size_t>(dataOffset >> 4) * 4; }
};
static_assert(sizeof(TcpHeader) == 20);

// The sum of the TCP checksum covers these besides the segment.
struct [[gnu::packed]] TcpPseudoHeader {
    EFI_IPv4_ADDRESS source;
    EFI_IPv4_ADDRESS destination;
    uint8_t zero;
    uint8_t protocol;
    uint16_t lengthBe;
};
static_assert(sizeof(TcpPseudoHeader) == 12);

constexpr uint8_t kTcpOptionEnd = 0;
constexpr uint8_t kTcpOptionNoOp = 1;
constexpr uint8_t kTcpOptionMss = 2;
constexpr size_t kTcpMssOptionSize = 4;
constexpr uint16_t kSessionMss = kSessionMtu - sizeof(Ipv4Header) - sizeof(TcpHeader);

struct [[gnu::packed]] ArpPacket {
    static constexpr uint16_t kEthernet = 1;
    static constexpr uint16_t kRequest = 1, kReply = 2;

    uint16_t hardwareTypeBe;
    uint16_t protocolTypeBe;
    uint8_t hardwareSize;
    uint8_t protocolSize;
    uint16_t operationBe;
    MacBytes senderMac;
    EFI_IPv4_ADDRESS senderIp;
    MacBytes targetMac;
    EFI_IPv4_ADDRESS targetIp;
};
static_assert(sizeof(ArpPacket) == 28);

constexpr uint16_t Swap(uint16_t value) {
    return __builtin_bswap16(value);
}

MacBytes MacOf(const uint8_t (&bytes)[6]) {
    MacBytes mac;
    std::memcpy(mac.data(), bytes, mac.size());
    return mac;
}

// A header in place in a packet whose size has been checked.
template <typename Header>
Header& HeaderAt(MutableBytes bytes) {
    return *reinterpret_cast<Header*>(bytes.data());
}

// The ones' complement sum of RFC 1071, folded.
uint32_t AddWords(uint32_t sum, Bytes bytes) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2 != 0) sum += static_cast<uint32_t>(bytes.back() << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

void SetTcpChecksum(const Ipv4Header& ip, MutableBytes segment) {
    TcpHeader& tcp = HeaderAt<TcpHeader>(segment);
    tcp.checksumBe = 0;
    const TcpPseudoHeader pseudo{.source = ip.source,
                                 .destination = ip.destination,
                                 .protocol = Ipv4Header::kTcp,
                                 .lengthBe = Swap(static_cast<uint16_t>(segment.size()))};
    tcp.checksumBe = Swap(static_cast<uint16_t>(~AddWords(AddWords(0, AsBytes(pseudo)), segment)));
}

// A TCP opening in either direction offers at most the segment that a session frame carries, as every router into a
// PPPoE link does: the platform's TCP sizes its segments for a plain Ethernet card.
void ClampMss(MutableBytes packet) {
    const Ipv4Header& ip = HeaderAt<Ipv4Header>(packet);
    if (ip.protocol != Ipv4Header::kTcp || (Swap(ip.fragmentBe) & Ipv4Header::kFragmentOffsetMask) != 0) return;
    const MutableBytes segment = packet.subspan(ip.Size());
    if (segment.size() < sizeof(TcpHeader)) return;
    const TcpHeader& tcp = HeaderAt<TcpHeader>(segment);
    if ((tcp.flags & TcpHeader::kSyn) == 0 || tcp.Size() < sizeof(TcpHeader) || tcp.Size() > segment.size()) return;
    const MutableBytes options = segment.subspan(sizeof(TcpHeader), tcp.Size() - sizeof(TcpHeader));
    for (size_t at = 0; at < options.size() && options[at] != kTcpOptionEnd;) {
        if (options[at] == kTcpOptionNoOp) {
            ++at;
            continue;
        }
        if (at + 1 >= options.size()) return;
        const size_t size = options[at + 1];
        if (size < 2 || at + size > options.size()) return;
        uint16_t mss = 0;
        if (options[at] == kTcpOptionMss && size == kTcpMssOptionSize) {
            std::memcpy(&mss, &options[at + 2], sizeof mss);
            if (Swap(mss) <= kSessionMss) return;
            mss = Swap(kSessionMss);
            std::memcpy(&options[at + 2], &mss, sizeof mss);
            SetTcpChecksum(ip, segment);
            return;
        }
        at += size;
    }
}

// The packet's own length when its header is sound, which drops any padding after it.
std::optional<size_t> Ipv4Length(Bytes packet) {
    const auto ip = LoadAt<Ipv4Header>(packet);
    if (!ip || ip->versionAndSize >> 4 != Ipv4Header::kVersion || ip->Size() < sizeof(Ipv4Header)) {
        return std::nullopt;
    }
    const size_t total = Swap(ip->totalLengthBe);
    if (total < ip->Size() || total > packet.size()) return std::nullopt;
    return total;
}

}  // namespace

std::optional<std::vector<uint8_t>> WrapIpv4(const VornPppoeData& session, Bytes packet) {
    const auto length = Ipv4Length(packet);
    if (!length || *length > kSessionMtu) return std::nullopt;
    std::vector<uint8_t> ip(packet.begin(), packet.begin() + static_cast<ptrdiff_t>(*length));
    ClampMss(ip);
    ByteWriter out;
    out.Write(EthernetHeader{MacOf(session.ServerAddress), MacOf(session.ClientAddress), Swap(session.etherType)});
    out.Write(SessionHeader{session.versionType, session.code, session.sessionId,
                            Swap(static_cast<uint16_t>(ip.size() + kPppProtocolSize))});
    out.U16Be(session.protocol).Bytes(ip);
    return out.Take();
}

std::optional<size_t> UnwrapIpv4(const VornPppoeData& session, MutableBytes frame) {
    const auto ethernet = LoadAt<EthernetHeader>(frame);
    const auto header = LoadAt<SessionHeader>(frame, kEthernetHeaderSize);
    if (!ethernet || !header || Swap(ethernet->typeBe) != session.etherType ||
        header->versionType != session.versionType || header->code != session.code ||
        header->sessionId != session.sessionId || ethernet->destination != MacOf(session.ClientAddress) ||
        ethernet->source != MacOf(session.ServerAddress)) {
        return std::nullopt;
    }
    const size_t length = Swap(header->lengthBe);
    if (length > frame.size() - kSessionFrameHeaderSize) return std::nullopt;
    ByteReader in(frame.subspan(kSessionFrameHeaderSize, length));
    // A peer that was granted protocol-field compression sends the protocol in one byte.
    const size_t protocolSize = length != 0 && (frame[kSessionFrameHeaderSize] & 1) != 0 ? 1 : kPppProtocolSize;
    const uint16_t protocol = protocolSize == 1 ? in.U8() : in.U16Be();
    if (!in.Ok() || protocol != kPppIpv4) return std::nullopt;
    const MutableBytes carried = frame.subspan(kSessionFrameHeaderSize + protocolSize, length - protocolSize);
    const auto ipLength = Ipv4Length(carried);
    if (!ipLength) return std::nullopt;

    // The Ethernet header that a plain network would have carried: from the concentrator, to us.
    std::memmove(frame.data() + kEthernetHeaderSize, carried.data(), *ipLength);
    HeaderAt<EthernetHeader>(frame) = {ethernet->destination, ethernet->source, Swap(kIpv4EtherType)};
    ClampMss(frame.subspan(kEthernetHeaderSize, *ipLength));
    return kEthernetHeaderSize + *ipLength;
}

std::optional<std::vector<uint8_t>> AnswerArp(const VornPppoeData& session, Bytes request) {
    const auto arp = LoadAt<ArpPacket>(request);
    const MacBytes client = MacOf(session.ClientAddress), server = MacOf(session.ServerAddress);
    if (!arp || Swap(arp->hardwareTypeBe) != ArpPacket::kEthernet || Swap(arp->protocolTypeBe) != kIpv4EtherType ||
        arp->hardwareSize != client.size() || arp->protocolSize != sizeof(EFI_IPv4_ADDRESS) ||
        Swap(arp->operationBe) != ArpPacket::kRequest || arp->senderMac != client) {
        return std::nullopt;
    }
    // A probe asks from no address, and an announcement for its own: neither may find anyone.
    if (arp->senderIp == EFI_IPv4_ADDRESS{} || arp->senderIp == arp->targetIp) return std::nullopt;
    const ArpPacket reply{.hardwareTypeBe = arp->hardwareTypeBe,
                          .protocolTypeBe = arp->protocolTypeBe,
                          .hardwareSize = arp->hardwareSize,
                          .protocolSize = arp->protocolSize,
                          .operationBe = Swap(ArpPacket::kReply),
                          .senderMac = server,
                          .senderIp = arp->targetIp,
                          .targetMac = client,
                          .targetIp = arp->senderIp};
    ByteWriter out;
    out.Write(EthernetHeader{client, server, Swap(kArpEtherType)}).Write(reply);
    return out.Take();
}

}  // namespace foyer::board
