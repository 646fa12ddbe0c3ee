#include "board/platform/session_frames.h"

#include <array>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace foyer::board {
namespace {

using Mac = std::array<uint8_t, 6>;

constexpr size_t kSessionHeaderSize = 6;  // version and type, code, session id, length
constexpr size_t kPppProtocolSize = 2;
constexpr size_t kSessionFrameHeaderSize = kEthernetHeaderSize + kSessionHeaderSize;
constexpr uint16_t kPppIpv4 = 0x0021;

constexpr size_t kIpv4MinimumHeader = 20;
constexpr uint8_t kIpv4Version = 4;
constexpr uint8_t kTcpProtocol = 6;
constexpr uint16_t kFragmentOffsetMask = 0x1FFF;
constexpr size_t kTcpMinimumHeader = 20;
constexpr uint8_t kTcpSyn = 0x02;
constexpr uint8_t kTcpOptionEnd = 0;
constexpr uint8_t kTcpOptionNoOp = 1;
constexpr uint8_t kTcpOptionMss = 2;
constexpr size_t kTcpMssOptionSize = 4;
constexpr size_t kTcpChecksumAt = 16;
constexpr uint16_t kSessionMss = kSessionMtu - kIpv4MinimumHeader - kTcpMinimumHeader;

struct [[gnu::packed]] ArpPacket {
    static constexpr uint16_t kEthernet = 1;
    static constexpr uint16_t kRequest = 1, kReply = 2;

    uint16_t hardwareTypeBe;
    uint16_t protocolTypeBe;
    uint8_t hardwareSize;
    uint8_t protocolSize;
    uint16_t operationBe;
    Mac senderMac;
    EFI_IPv4_ADDRESS senderIp;
    Mac targetMac;
    EFI_IPv4_ADDRESS targetIp;
};
static_assert(sizeof(ArpPacket) == 28);

constexpr uint16_t Swap(uint16_t value) {
    return __builtin_bswap16(value);
}

Mac MacOf(const uint8_t (&bytes)[6]) {
    Mac mac;
    std::memcpy(mac.data(), bytes, mac.size());
    return mac;
}

uint16_t LoadBe16(Bytes bytes, size_t offset) {
    return Swap(LoadAt<uint16_t>(bytes, offset).value_or(0));
}

void StoreBe16(MutableBytes bytes, size_t offset, uint16_t value) {
    const uint16_t stored = Swap(value);
    std::memcpy(bytes.data() + offset, &stored, sizeof stored);
}

ByteWriter& EthernetHeader(ByteWriter& out, const Mac& destination, const Mac& source, uint16_t etherType) {
    return out.Bytes(destination).Bytes(source).U16Be(etherType);
}

// The ones' complement sum of RFC 1071, folded.
uint32_t AddWords(uint32_t sum, Bytes bytes) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2 != 0) sum += static_cast<uint32_t>(bytes.back() << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

void SetTcpChecksum(MutableBytes ip, size_t headerSize) {
    const MutableBytes segment = ip.subspan(headerSize);
    StoreBe16(segment, kTcpChecksumAt, 0);
    ByteWriter pseudo;
    pseudo.Bytes(ip.subspan(12, 8)).U8(0).U8(kTcpProtocol).U16Be(static_cast<uint16_t>(segment.size()));
    const uint32_t sum = AddWords(AddWords(0, pseudo.View()), segment);
    StoreBe16(segment, kTcpChecksumAt, static_cast<uint16_t>(~sum));
}

// A TCP opening in either direction offers at most the segment that a session frame carries, as every router into a
// PPPoE link does: the platform's TCP sizes its segments for a plain Ethernet card.
void ClampMss(MutableBytes ip) {
    const size_t headerSize = static_cast<size_t>(ip[0] & 0x0F) * 4;
    if (ip[9] != kTcpProtocol || (LoadBe16(ip, 6) & kFragmentOffsetMask) != 0) return;
    const MutableBytes tcp = ip.subspan(headerSize);
    if (tcp.size() < kTcpMinimumHeader || (tcp[13] & kTcpSyn) == 0) return;
    const size_t tcpHeaderSize = static_cast<size_t>(tcp[12] >> 4) * 4;
    if (tcpHeaderSize < kTcpMinimumHeader || tcpHeaderSize > tcp.size()) return;
    for (size_t at = kTcpMinimumHeader; at < tcpHeaderSize;) {
        const uint8_t kind = tcp[at];
        if (kind == kTcpOptionEnd) return;
        if (kind == kTcpOptionNoOp) {
            ++at;
            continue;
        }
        if (at + 1 >= tcpHeaderSize) return;
        const size_t size = tcp[at + 1];
        if (size < 2 || at + size > tcpHeaderSize) return;
        if (kind == kTcpOptionMss && size == kTcpMssOptionSize && LoadBe16(tcp, at + 2) > kSessionMss) {
            StoreBe16(tcp, at + 2, kSessionMss);
            SetTcpChecksum(ip, headerSize);
            return;
        }
        at += size;
    }
}

// The packet's own length when its header is sound, which drops any padding after it.
std::optional<size_t> Ipv4Length(Bytes packet) {
    ByteReader in(packet);
    const uint8_t versionAndSize = in.U8();
    in.Skip(1);
    const uint16_t total = in.U16Be();
    const size_t headerSize = static_cast<size_t>(versionAndSize & 0x0F) * 4;
    if (!in.Ok() || versionAndSize >> 4 != kIpv4Version || headerSize < kIpv4MinimumHeader || total < headerSize ||
        total > packet.size()) {
        return std::nullopt;
    }
    return total;
}

}  // namespace

std::optional<std::vector<uint8_t>> WrapIpv4(const VornPppoeData& session, Bytes packet) {
    const auto length = Ipv4Length(packet);
    if (!length || *length > kSessionMtu) return std::nullopt;
    std::vector<uint8_t> ip(packet.begin(), packet.begin() + static_cast<ptrdiff_t>(*length));
    ClampMss(ip);
    ByteWriter out;
    EthernetHeader(out, MacOf(session.ServerAddress), MacOf(session.ClientAddress), session.etherType);
    out.U8(session.versionType).U8(session.code).U16(session.sessionId);
    out.U16Be(static_cast<uint16_t>(ip.size() + kPppProtocolSize)).U16Be(session.protocol).Bytes(ip);
    return out.Take();
}

std::optional<size_t> UnwrapIpv4(const VornPppoeData& session, MutableBytes frame) {
    ByteReader in(frame);
    const Bytes destination = in.Bytes(6), source = in.Bytes(6);
    const uint16_t etherType = in.U16Be();
    const uint8_t versionType = in.U8(), code = in.U8();
    const uint16_t sessionId = in.U16();
    const uint16_t length = in.U16Be();
    if (!in.Ok() || etherType != session.etherType || versionType != session.versionType || code != session.code ||
        sessionId != session.sessionId || !SameBytes(destination, session.ClientAddress) ||
        !SameBytes(source, session.ServerAddress) || length > in.Remaining()) {
        return std::nullopt;
    }
    // A peer that was granted protocol-field compression sends the protocol in one byte.
    const size_t protocolSize = !in.AtEnd() && (frame[in.Offset()] & 1) != 0 ? 1 : kPppProtocolSize;
    const uint16_t protocol = protocolSize == 1 ? in.U8() : in.U16Be();
    if (!in.Ok() || protocol != kPppIpv4 || length < protocolSize) return std::nullopt;
    const MutableBytes carried = frame.subspan(kSessionFrameHeaderSize + protocolSize, length - protocolSize);
    const auto ipLength = Ipv4Length(carried);
    if (!ipLength) return std::nullopt;

    // The Ethernet header that a plain network would have carried: from the concentrator, to us.
    std::memmove(frame.data() + kEthernetHeaderSize, carried.data(), *ipLength);
    std::memcpy(frame.data(), session.ClientAddress, sizeof session.ClientAddress);
    std::memcpy(frame.data() + 6, session.ServerAddress, sizeof session.ServerAddress);
    StoreBe16(frame, 12, kIpv4EtherType);
    ClampMss(frame.subspan(kEthernetHeaderSize, *ipLength));
    return kEthernetHeaderSize + *ipLength;
}

std::optional<std::vector<uint8_t>> AnswerArp(const VornPppoeData& session, Bytes request) {
    const auto arp = LoadAt<ArpPacket>(request);
    const Mac client = MacOf(session.ClientAddress), server = MacOf(session.ServerAddress);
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
    EthernetHeader(out, client, server, kArpEtherType).Write(reply);
    return out.Take();
}

}  // namespace foyer::board
