#include "update/net/ppp_negotiation.h"

#include "base/byte_reader.h"

namespace foyer {

std::optional<PppControlPacket> ParsePppControlPacket(Bytes packet) {
    ByteReader in(packet);
    const auto code = static_cast<PppCode>(in.U8());
    const uint8_t identifier = in.U8();
    const uint16_t length = in.U16Be();
    constexpr uint16_t kHeader = 4;
    // Bytes after the length are padding; a length that claims more than arrived is not a packet.
    const Bytes data = in.Bytes(length >= kHeader ? length - kHeader : in.Remaining() + 1);
    if (!in.Ok()) return std::nullopt;
    return PppControlPacket{code, identifier, data};
}

SecretBytes BuildPppControlPacket(PppCode code, uint8_t identifier, Bytes data) {
    const auto length = static_cast<uint16_t>(data.size() + 4);
    SecretBytes packet = {static_cast<uint8_t>(code), identifier, static_cast<uint8_t>(length >> 8),
                          static_cast<uint8_t>(length)};
    packet.insert(packet.end(), data.begin(), data.end());
    return packet;
}

std::optional<std::vector<PppOption>> ParsePppOptions(Bytes options) {
    std::vector<PppOption> list;
    ByteReader in(options);
    while (!in.AtEnd()) {
        const uint8_t type = in.U8();
        const uint8_t length = in.U8();
        if (length < 2) return std::nullopt;
        const Bytes value = in.Bytes(length - 2);
        if (!in.Ok()) return std::nullopt;
        list.push_back({type, value});
    }
    return list;
}

void WritePppOption(ByteWriter& out, uint8_t type, Bytes value) {
    out.U8(type).U8(static_cast<uint8_t>(value.size() + 2)).Bytes(value);
}

void PppNegotiation::Expect() {
    triesLeft_ = kPppMaxConfigure;
    Enter(PppState::ReqSent);
}

void PppNegotiation::Open(PppTime now) {
    triesLeft_ = kPppMaxConfigure;
    if (state_ != PppState::AckSent) Enter(PppState::ReqSent);
    SendConfigureRequest(now);
}

void PppNegotiation::LcpSendTerminateRequest(PppTime now) {
    triesLeft_ = kPppMaxTerminate;
    requestIdentifier_ = link_.NextIdentifier();
    link_.Send(protocol_, PppCode::TerminateRequest, requestIdentifier_, {});
    resendAt_ = now + kPppRestartTime;
}

void PppNegotiation::LcpSendConfigureAck(Bytes options) {
    if (IsLcp()) Debug().Print(u"LCP Send ACK Message\n");
    link_.Send(protocol_, PppCode::ConfigureAck, receiveIdentifier_, options);
}

void PppNegotiation::LcpSendConfigureNak(Bytes options) {
    if (IsLcp()) Debug().Print(u"LCP Send NACK Message\n");
    link_.Send(protocol_, PppCode::ConfigureNak, receiveIdentifier_, options);
}

void PppNegotiation::LcpSendConfigureReject(Bytes options) {
    link_.Send(protocol_, PppCode::ConfigureReject, receiveIdentifier_, options);
}

void PppNegotiation::LCP_Send_Terminate_Ack(Bytes data) {
    link_.Send(protocol_, PppCode::TerminateAck, receiveIdentifier_, data);
}

// The refused packet whole, from its code on; a new identifier, as for every Code-Reject we send.
void PppNegotiation::LCP_Send_Code_Reject(const PppControlPacket& packet) {
    ByteWriter rejected;
    rejected.Write(static_cast<uint8_t>(packet.code)).U8(packet.identifier);
    rejected.U16Be(static_cast<uint16_t>(packet.data.size() + 4)).Bytes(packet.data);
    link_.Send(protocol_, PppCode::CodeReject, link_.NextIdentifier(), rejected.View());
}

void PppNegotiation::Enter(PppState state) {
    const bool opening = state == PppState::Opened && state_ != PppState::Opened;
    if (opening && state_ == PppState::AckSent) {
        Debug().Print(IsLcp() ? u"Set LCPCurrentState to OPEND\n" : u"IPCP Current State = OPENED\n");
    }
    state_ = state;
    if (opening) Opened();
}

// A new request carries a new identifier, so that a late answer to an old one is not taken for an answer to it.
void PppNegotiation::SendRequest(PppTime now) {
    ByteWriter options;
    WriteRequestOptions(options);
    requestOptions_ = options.Take();
    requestIdentifier_ = link_.NextIdentifier();
    link_.Send(protocol_, PppCode::ConfigureRequest, requestIdentifier_, requestOptions_);
    resendAt_ = now + kPppRestartTime;
}

void PppNegotiation::Tick(PppTime now) {
    const bool negotiating = state_ == PppState::ReqSent || state_ == PppState::AckRcvd || state_ == PppState::AckSent;
    const bool terminating = state_ == PppState::Closing || state_ == PppState::Stopping;
    if ((!negotiating && !terminating) || now < resendAt_) return;
    if (triesLeft_ == 0) {
        state_ = terminating && state_ == PppState::Closing ? PppState::Closed : PppState::Stopped;
        return;
    }
    --triesLeft_;
    if (terminating) {
        link_.Send(protocol_, PppCode::TerminateRequest, requestIdentifier_, {});
        resendAt_ = now + kPppRestartTime;
        return;
    }
    if (state_ == PppState::AckRcvd) Enter(PppState::ReqSent);
    SendConfigureRequest(now);
}

void PppNegotiation::Receive(const PppControlPacket& packet, PppTime now) {
    // A protocol that is not running, or has given up, takes nothing in.
    if (state_ == PppState::Initial || state_ == PppState::Starting || state_ == PppState::Closed ||
        state_ == PppState::Stopped) {
        return;
    }
    receiveIdentifier_ = packet.identifier;
    switch (packet.code) {
    case PppCode::ConfigureRequest: ReceiveRequest(packet, now); break;
    case PppCode::ConfigureAck: ReceiveAck(packet, now); break;
    case PppCode::ConfigureNak:
    case PppCode::ConfigureReject: ReceiveNakOrReject(packet, now); break;
    case PppCode::TerminateRequest: ReceiveTerminateRequest(packet, now); break;
    case PppCode::TerminateAck:
        if (state_ == PppState::Closing) state_ = PppState::Closed;
        if (state_ == PppState::Stopping) state_ = PppState::Stopped;
        if (state_ == PppState::AckRcvd) Enter(PppState::ReqSent);
        if (state_ == PppState::Opened) {
            Enter(PppState::ReqSent);
            SendConfigureRequest(now);
        }
        break;
    case PppCode::CodeReject:
        if (IsLcp()) ReceiveCodeReject(now);
        break;
    case PppCode::ProtocolReject:
        if (IsLcp()) break;  // we send only the protocols that the link needs, and no other
        LCP_Send_Code_Reject(packet);
        break;
    default:
        if (!ReceiveOther(packet)) LCP_Send_Code_Reject(packet);
        break;
    }
}

void PppNegotiation::ReceiveRequest(const PppControlPacket& packet, PppTime now) {
    if (state_ == PppState::Closing || state_ == PppState::Stopping) return;
    const auto options = ParsePppOptions(packet.data);
    if (!options) return;  // a malformed request gets no answer
    ByteWriter reply;
    const Verdict verdict = CheckRequest(*options, reply);
    if (verdict == Verdict::Malformed) return;
    if (state_ == PppState::Opened) {
        // The peer starts again: so do we.
        Enter(PppState::ReqSent);
        SendConfigureRequest(now);
    }
    if (verdict == Verdict::Ack) {
        LcpSendConfigureAck(packet.data);
        Enter(state_ == PppState::AckRcvd ? PppState::Opened : PppState::AckSent);
        return;
    }
    if (verdict == Verdict::Nak) {
        LcpSendConfigureNak(reply.View());
    } else {
        LcpSendConfigureReject(reply.View());
    }
    if (state_ == PppState::AckSent) Enter(PppState::ReqSent);
}

void PppNegotiation::ReceiveAck(const PppControlPacket& packet, PppTime now) {
    if (packet.identifier != requestIdentifier_ || !SameBytes(packet.data, requestOptions_)) return;
    switch (state_) {
    case PppState::ReqSent:
        triesLeft_ = kPppMaxConfigure;
        Enter(PppState::AckRcvd);
        break;
    case PppState::AckSent:
        triesLeft_ = kPppMaxConfigure;
        Enter(PppState::Opened);
        break;
    case PppState::AckRcvd:
    case PppState::Opened:
        Enter(PppState::ReqSent);
        SendConfigureRequest(now);
        break;
    default: break;
    }
}

void PppNegotiation::ReceiveNakOrReject(const PppControlPacket& packet, PppTime now) {
    if (packet.identifier != requestIdentifier_) return;
    if (state_ != PppState::ReqSent && state_ != PppState::AckRcvd && state_ != PppState::AckSent &&
        state_ != PppState::Opened) {
        return;
    }
    const auto options = ParsePppOptions(packet.data);
    if (!options) return;
    const bool goOn = packet.code == PppCode::ConfigureNak ? ApplyNak(*options) : ApplyReject(packet, *options);
    if (!goOn) {
        Fail();
        return;
    }
    // In Req-Sent, and after a Reject in Ack-Sent, LCP's next request waits for the restart timer. IPCP's goes at
    // once, without the name server that the peer refused: only the address is needed, and it need not wait.
    const bool waits = IsLcp() && (state_ == PppState::ReqSent ||
                                   (state_ == PppState::AckSent && packet.code == PppCode::ConfigureReject));
    if (waits) return;
    if (state_ != PppState::AckSent) Enter(PppState::ReqSent);
    SendConfigureRequest(now);
}

// Every code that LCP sends is one the link needs: a peer that refuses one cannot carry the link.
void PppNegotiation::ReceiveCodeReject(PppTime now) {
    switch (state_) {
    case PppState::Opened:
        LcpSendTerminateRequest(now);
        state_ = PppState::Stopping;
        break;
    case PppState::Closing: state_ = PppState::Closed; break;
    default: state_ = PppState::Stopped; break;
    }
}

void PppNegotiation::ReceiveTerminateRequest(const PppControlPacket& packet, PppTime now) {
    LCP_Send_Terminate_Ack(packet.data);
    if (state_ == PppState::Stopping) {
        state_ = PppState::Starting;
    } else if (state_ == PppState::Opened) {
        state_ = PppState::Stopping;
        triesLeft_ = 0;
        resendAt_ = now + kPppRestartTime;
    } else if (state_ == PppState::AckRcvd || state_ == PppState::AckSent) {
        Enter(PppState::ReqSent);
    }
}

}  // namespace foyer
