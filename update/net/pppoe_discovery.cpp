#include "update/net/pppoe_discovery.h"

#include "base/byte_writer.h"

namespace foyer {

PppoeDiscovery::PppoeDiscovery(MacAddress own, std::string serviceName)
    : own_(own), serviceName_(std::move(serviceName)) {}

void PppoeDiscovery::Start() {
    failed_ = false;
    retryCount_ = 0;
    acCookie_.reset();
    state_ = PppoeState::PadiSent;
    SendPadi();
}

void PppoeDiscovery::Tick() {
    if (state_ != PppoeState::PadiSent && state_ != PppoeState::PadrSent) return;
    if (retryCount_ >= kPppoeResends) {
        GiveUp();
        return;
    }
    ++retryCount_;
    if (state_ == PppoeState::PadiSent) {
        SendPadi();
    } else {
        SendPadr();
    }
}

void PppoeDiscovery::GiveUp() {
    failed_ = true;
    Terminate();
}

void PppoeDiscovery::Terminate() {
    if (state_ == PppoeState::Session) SendPadt();
    state_ = PppoeState::Idle;
}

std::vector<uint8_t> PppoeDiscovery::HostUniq() const {
    return ByteWriter().U32(PPPOEHostUniq).Take();
}

void PppoeDiscovery::Send(const MacAddress& to, PppoeCode code, uint16_t sessionId, Bytes tags) {
    outgoing_.push_back(BuildPppoeFrame({.destination = to,
                                         .source = own_,
                                         .etherType = kPppoeDiscoveryType,
                                         .code = code,
                                         .sessionId = sessionId,
                                         .payload = tags}));
}

// Each PADI and PADR carries a new Host-Uniq, so that an answer to an earlier one is told apart.
void PppoeDiscovery::SendPadi() {
    ++PPPOEHostUniq;
    std::vector<uint8_t> tags;
    AddPppoeTag(tags, PppoeTag::ServiceName, AsBytes(serviceName_));
    AddPppoeTag(tags, PppoeTag::HostUniq, HostUniq());
    Send(MacAddress::Broadcast(), PppoeCode::Padi, 0, tags);
}

void PppoeDiscovery::SendPadr() {
    ++PPPOEHostUniq;
    std::vector<uint8_t> tags;
    if (!serviceName_.empty()) AddPppoeTag(tags, PppoeTag::ServiceName, AsBytes(serviceName_));
    AddPppoeTag(tags, PppoeTag::HostUniq, HostUniq());
    if (acCookie_ && !AddPppoeTag(tags, PppoeTag::AcCookie, *acCookie_)) return;
    Send(server_, PppoeCode::Padr, 0, tags);
}

void PppoeDiscovery::SendPadt() {
    Send(server_, PppoeCode::Padt, sessionId_, {});
}

void PppoeDiscovery::Receive(const PppoeFrame& frame) {
    if (frame.etherType != kPppoeDiscoveryType || frame.destination.IsBroadcast()) return;
    const auto tags = ParseDiscoveryTags(frame.payload);
    if (!tags) return;
    switch (frame.code) {
    case PppoeCode::Pado:
        if (frame.sessionId == 0 && state_ == PppoeState::PadiSent) ReceivePado(frame, *tags);
        break;
    case PppoeCode::Pads:
        if (state_ == PppoeState::PadrSent && frame.source == server_) ReceivePads(frame, *tags);
        break;
    case PppoeCode::Padt:
        if (state_ == PppoeState::Session && frame.sessionId == sessionId_ && frame.source == server_) {
            state_ = PppoeState::PadtReceived;
            failed_ = true;
        }
        break;
    default: break;
    }
}

void PppoeDiscovery::ReceivePado(const PppoeFrame& frame, const DiscoveryTags& tags) {
    if (!tags.hostUniq || !SameBytes(*tags.hostUniq, HostUniq()) || !tags.acName || tags.error) return;
    if (!tags.serviceName || !SameBytes(*tags.serviceName, AsBytes(serviceName_))) {
        // An empty Service-Name offers any service.
        if (!tags.serviceName || !tags.serviceName->empty()) return;
    }
    acCookie_ = tags.acCookie;
    server_ = frame.source;
    retryCount_ = 0;
    state_ = PppoeState::PadrSent;
    SendPadr();
}

void PppoeDiscovery::ReceivePads(const PppoeFrame& frame, const DiscoveryTags& tags) {
    if (!tags.hostUniq || !SameBytes(*tags.hostUniq, HostUniq())) return;
    // A refusal is dropped; the resends go on until they run out.
    if (tags.error || frame.sessionId == 0) return;
    if (tags.serviceName && !tags.serviceName->empty() && !SameBytes(*tags.serviceName, AsBytes(serviceName_))) {
        sessionId_ = frame.sessionId;
        state_ = PppoeState::Session;
        GiveUp();
        return;
    }
    sessionId_ = frame.sessionId;
    retryCount_ = 0;
    state_ = PppoeState::Session;
}

}  // namespace foyer
