#include "update/net/ppp_lcp.h"

#include "base/byte_reader.h"

namespace foyer {
namespace {

enum class LcpOption : uint8_t {
    Mru = 1,
    Accm = 2,
    AuthenticationProtocol = 3,
    QualityProtocol = 4,
    MagicNumber = 5,
    ProtocolCompression = 7,
    AddressCompression = 8,
    FcsAlternatives = 9,
};

constexpr uint8_t kChapMd5 = 5;
constexpr uint16_t kMinimumMru = 576;

uint16_t Be16(Bytes value) {
    ByteReader in(value);
    return in.U16Be();
}

uint32_t Be32(Bytes value) {
    ByteReader in(value);
    return in.U32Be();
}

std::vector<uint8_t> BeBytes(uint32_t value, size_t width) {
    ByteWriter out;
    if (width == 2) out.U16Be(static_cast<uint16_t>(value));
    if (width == 4) out.U32Be(value);
    return out.Take();
}

}  // namespace

LCPService::LCPService(PppLinkContext& link, uint16_t mru, std::function<uint32_t()> random)
    : PppNegotiation(kPppLcp, link), random_(std::move(random)), mru_(mru), magicNumber_(random_()) {}

void LCPService::LcpSendConfigureRequest(PppTime now) {
    Debug().Print(u"LCP Send Config Req\n");
    SendRequest(now);
}

// Every request draws a new magic number, which is the link's own from then on. What the peer refused is left out
// and what it asked for is taken, whatever length the request comes to: a request sent as it was would be refused
// again until the link gave up.
void LCPService::WriteRequestOptions(ByteWriter& out) {
    if (requestMru_) WritePppOption(out, static_cast<uint8_t>(LcpOption::Mru), BeBytes(mru_, 2));
    if (requestMagic_) {
        magicNumber_ = random_();
        WritePppOption(out, static_cast<uint8_t>(LcpOption::MagicNumber), BeBytes(magicNumber_, 4));
    }
}

void LCPService::PPP_LCP_Interpret(const PppControlPacket& packet, PppTime now) {
    Debug().Print(u"LCPCurrentState = %x\n", State());
    Debug().Print(u"PPP_LCP_Interpret\n");
    switch (State()) {
    case PppState::Opened:
        Debug().Print(u"LCP Open State\n");
        Debug().Print(u"received LCP code is %d\n", packet.code);
        break;
    case PppState::AckSent: Debug().Print(u"LCP Ack Sent State\n"); break;
    case PppState::AckRcvd: Debug().Print(u"LCP Ack Rcvd State\n"); break;
    case PppState::ReqSent: Debug().Print(u"LCP Req Sent State\n"); break;
    case PppState::Stopping: Debug().Print(u"LCP Stopping State\n"); break;
    case PppState::Closing: Debug().Print(u"LCP Closing State\n"); break;
    default: break;
    }
    Receive(packet, now);
}

void LCPService::LcpOutput(PppCode code, PppTime now) {
    if (code == PppCode::ConfigureRequest) {
        Debug().Print(u"PPP LCP Configure Request\n");
        Open(now);
    }
    if (code == PppCode::TerminateRequest) {
        Debug().Print(u"PPP LCP Send Terminate Req\n");
        LcpSendTerminateRequest(now);
    }
}

PppNegotiation::Verdict LCPService::LCP_Configure_Req_Check(const std::vector<PppOption>& options, ByteWriter& reply) {
    Debug().Print(u"LCP_Configure_Req_Check\n");
    ByteWriter nak, reject;
    PppAuthChoice auth = PppAuthChoice::None;
    for (const PppOption& option : options) {
        switch (static_cast<LcpOption>(option.type)) {
        case LcpOption::Mru:
            if (option.value.size() != 2) return Verdict::Malformed;
            if (Be16(option.value) < kMinimumMru) {
                WritePppOption(nak, option.type, BeBytes(mru_, 2));
            } else {
                peerMru_ = Be16(option.value);
            }
            break;
        case LcpOption::Accm:
            if (option.value.size() != 4) return Verdict::Malformed;
            break;
        case LcpOption::AuthenticationProtocol: {
            if (option.value.size() < 2) return Verdict::Malformed;
            const uint16_t protocol = Be16(option.value);
            if (protocol == kPppChap && option.value.size() == 3 && option.value[2] == kChapMd5) {
                Debug().Print(u"PPP_CHAP_PROTOCOL\n");
                auth = PppAuthChoice::Chap;
            } else if (protocol == kPppPap && option.value.size() == 2) {
                Debug().Print(u"PPP_PAP_PROTOCOL\n");
                auth = PppAuthChoice::Pap;
            } else if (protocol == kPppChap) {
                // Only MD5 of the CHAP algorithms is ours: ask for it.
                const uint8_t md5[] = {kPppChap >> 8, kPppChap & 0xFF, kChapMd5};
                WritePppOption(nak, option.type, md5);
            } else {
                WritePppOption(nak, option.type, BeBytes(kPppPap, 2));
            }
            break;
        }
        case LcpOption::MagicNumber:
            if (option.value.size() != 4) return Verdict::Malformed;
            if (Be32(option.value) == magicNumber_) {
                // Our own number coming back: the link may be looped, so both sides pick again.
                magicNumber_ = random_();
                WritePppOption(nak, option.type, BeBytes(random_(), 4));
            }
            break;
        case LcpOption::ProtocolCompression:
        case LcpOption::AddressCompression:
        case LcpOption::FcsAlternatives: break;
        default: WritePppOption(reject, option.type, option.value); break;
        }
    }
    if (nak.Size() != 0) {
        reply.Bytes(nak.View());
        return Verdict::Nak;
    }
    if (reject.Size() != 0) {
        reply.Bytes(reject.View());
        return Verdict::Reject;
    }
    authChoice_ = auth;
    return Verdict::Ack;
}

bool LCPService::LcpApplyNak(const std::vector<PppOption>& options) {
    for (const PppOption& option : options) {
        if (option.type == static_cast<uint8_t>(LcpOption::Mru) && option.value.size() == 2) {
            const uint16_t mru = Be16(option.value);
            if (mru >= kMinimumMru && mru < mru_) mru_ = mru;  // a smaller size fits the session frame too
        }
    }
    return true;
}

bool LCPService::LcpApplyReject(const std::vector<PppOption>& options) {
    for (const PppOption& option : options) {
        if (option.type == static_cast<uint8_t>(LcpOption::Mru)) requestMru_ = false;
        if (option.type == static_cast<uint8_t>(LcpOption::MagicNumber)) requestMagic_ = false;
    }
    return true;
}

bool LCPService::ReceiveOther(const PppControlPacket& packet) {
    switch (packet.code) {
    case PppCode::EchoRequest: {
        // A concentrator may check the link while it is still being negotiated; a closing one is not answered.
        if (State() == PppState::Closing || State() == PppState::Stopping || packet.data.size() < 4) return true;
        LcpSendEchoReply(packet.data);
        return true;
    }
    case PppCode::EchoReply: return State() == PppState::Opened;  // we ask for none: a Code-Reject before then
    case PppCode::DiscardRequest: return true;
    default: return false;
    }
}

void LCPService::LcpSendEchoReply(Bytes data) {
    ByteWriter reply;
    reply.U32Be(requestMagic_ ? magicNumber_ : 0).Bytes(data.subspan(4));
    Debug().Print(u"LCP Send Echo Reply\n");
    Link().Send(kPppLcp, PppCode::EchoReply, ReceiveIdentifier(), reply.View());
}

void LCPService::LcpSendProtocolReject(uint16_t protocol, Bytes packet) {
    constexpr size_t kIdentifierAt = 1;
    ByteWriter data;
    data.U16Be(protocol).Bytes(packet);
    const uint8_t identifier = packet.size() > kIdentifierAt ? packet[kIdentifierAt] : 0;
    Link().Send(kPppLcp, PppCode::ProtocolReject, identifier, data.View());
}

}  // namespace foyer
