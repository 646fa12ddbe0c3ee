#include "update/net/pppoe_frame.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace foyer {

std::optional<PppoeFrame> ParsePppoeFrame(Bytes bytes, NetDebugLog* log) {
    NetDebugLog unread;
    NetDebugLog& out = log != nullptr ? *log : unread;
    ByteReader in(bytes);
    const auto header = in.Read<PppoeHeader>();
    if (!in.Ok()) {
        out.Print(u"Receive Discovery Packet Size Error\n");
        return std::nullopt;
    }
    const uint16_t length = __builtin_bswap16(header.length);
    const Bytes payload = in.Bytes(length);
    if (header.versionType != kPppoeVersionType || !in.Ok()) {
        if (header.versionType != kPppoeVersionType) {
            out.Print(u"Wrong Type: 0x%x\n", header.versionType);
        } else {
            out.Print(u"Wrong Length: %d\n", length);
        }
        out.Print(u"Packet is Invalid\n");
        return std::nullopt;
    }
    return PppoeFrame{.destination = header.destination,
                      .source = header.source,
                      .etherType = __builtin_bswap16(header.etherType),
                      .code = static_cast<PppoeCode>(header.code),
                      .sessionId = __builtin_bswap16(header.sessionId),
                      .payload = payload};
}

std::vector<uint8_t> BuildPppoeFrame(const PppoeFrame& frame) {
    const PppoeHeader header{.destination = frame.destination,
                             .source = frame.source,
                             .etherType = __builtin_bswap16(frame.etherType),
                             .versionType = kPppoeVersionType,
                             .code = static_cast<uint8_t>(frame.code),
                             .sessionId = __builtin_bswap16(frame.sessionId),
                             .length = __builtin_bswap16(static_cast<uint16_t>(frame.payload.size()))};
    return ByteWriter().Write(header).Bytes(frame.payload).Take();
}

std::optional<DiscoveryTags> ParseDiscoveryTags(Bytes payload) {
    DiscoveryTags tags;
    ByteReader in(payload);
    while (!in.AtEnd()) {
        const auto type = static_cast<PppoeTag>(in.U16Be());
        const Bytes value = in.Bytes(in.U16Be());
        if (!in.Ok()) return std::nullopt;
        const std::vector<uint8_t> copy(value.begin(), value.end());
        switch (type) {
        case PppoeTag::EndOfList:
            if (!value.empty()) return std::nullopt;
            return tags;
        case PppoeTag::ServiceName:
            tags.serviceNames.push_back(copy);
            tags.serviceName = copy;
            break;
        case PppoeTag::AcName:
            if (!tags.acName) tags.acName = copy;
            break;
        case PppoeTag::AcCookie:
            if (!tags.acCookie) tags.acCookie = copy;
            break;
        case PppoeTag::HostUniq:
            if (!tags.hostUniq) tags.hostUniq = copy;
            break;
        case PppoeTag::ServiceNameError:
        case PppoeTag::AcSystemError:
        case PppoeTag::GenericError:
            if (!tags.error) tags.error = type;
            break;
        default: break;  // relay and vendor tags mean nothing to us
        }
    }
    return tags;
}

bool AddPppoeTag(std::vector<uint8_t>& tags, PppoeTag type, Bytes value) {
    if (tags.size() + 4 + value.size() > kMaxPppoeTags) return false;
    ByteWriter tag;
    tag.U16Be(static_cast<uint16_t>(type)).U16Be(static_cast<uint16_t>(value.size())).Bytes(value);
    tags.insert(tags.end(), tag.View().begin(), tag.View().end());
    return true;
}

std::optional<SecretBytes> PppoeSessionPeer::NewPppFrame(uint16_t protocol, Bytes data) const {
    if (data.size() + sizeof protocol > kPppoeMru) return std::nullopt;
    const PppoeHeader header{.destination = server,
                             .source = own,
                             .etherType = __builtin_bswap16(kPppoeSessionType),
                             .versionType = kPppoeVersionType,
                             .code = static_cast<uint8_t>(PppoeCode::SessionData),
                             .sessionId = __builtin_bswap16(sessionId),
                             .length = __builtin_bswap16(static_cast<uint16_t>(data.size() + sizeof protocol))};
    const Bytes head = AsBytes(header);
    SecretBytes frame(head.begin(), head.end());
    frame.reserve(head.size() + sizeof protocol + data.size());
    frame.push_back(static_cast<uint8_t>(protocol >> 8));
    frame.push_back(static_cast<uint8_t>(protocol));
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

std::optional<PppPacket> PppoeSessionPeer::Unwrap(const PppoeFrame& frame, NetDebugLog* log) const {
    NetDebugLog unread;
    NetDebugLog& out = log != nullptr ? *log : unread;
    if (frame.etherType != kPppoeSessionType) return std::nullopt;
    const std::u16string_view refused = frame.code != PppoeCode::SessionData ? u"Session stage packet with non-0 code\n"
                                        : frame.sessionId != sessionId       ? u"Session id is no match\n"
                                        : frame.source != server             ? u"Packet not from expected server\n"
                                        : frame.destination != own           ? u"Packet is not directly for us\n"
                                                                             : u"";
    if (!refused.empty()) {
        out.Print(refused);
        return std::nullopt;
    }
    ByteReader in(frame.payload);
    const uint16_t protocol = in.U16Be();
    const Bytes data = in.Rest();
    if (!in.Ok()) return std::nullopt;
    return PppPacket{protocol, data};
}

}  // namespace foyer
