#include "update/net/pppoe_discovery.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "base/text.h"

namespace foyer {

PppoeDiscovery::PppoeDiscovery(MacAddress own, std::string serviceName)
    : own_(own), serviceName_(std::move(serviceName)) {}

void PppoeDiscovery::Start() {
    failed_ = false;
    retryCount_ = 0;
    state_ = PppoeState::PadiSent;
    SendPadi();
}

void PppoeDiscovery::Tick() {
    if (state_ != PppoeState::PadiSent && state_ != PppoeState::PadrSent) return;
    const bool padi = state_ == PppoeState::PadiSent;
    debug_.Print(padi ? u"PPPOE Debug Message:Timing State PADI\n" : u"PPPOE Debug Message:Timing State PADR");
    if (retryCount_ >= kPppoeResends) {
        debug_.Print(padi ? u"PPPOE Debug Message:PADI retries exceeded\n"
                          : u"PPPOE Debug Message:PADR retries exceeded\n");
        GiveUp();
        return;
    }
    ++retryCount_;
    debug_.Print(padi ? u"PPPOE Debug Message:sending PADI\n" : u"PPPOE Debug Message:sending PADR\n");
    if (padi) {
        SendPadi();
    } else {
        SendPadr();
    }
}

void PppoeDiscovery::GiveUp() {
    failed_ = true;
    PPPOETerminate();
}

void PppoeDiscovery::PPPOETerminate() {
    debug_.Print(u"PPPOETerminate\n");
    if (state_ == PppoeState::Idle) {
        debug_.Print(u"PPPOE Current State is IDLE\n");
        return;
    }
    if (state_ == PppoeState::Session) SendPadt();
    state_ = PppoeState::Idle;
    debug_.Print(u"PPPOEState set to IDLE\n");
    acName_.reset();
    acCookie_.reset();
    serviceName_.clear();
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
    debug_.Print(u"PPPOE PADI\n");
    ++PPPOEHostUniq;
    std::vector<uint8_t> tags;
    AddPppoeTag(tags, PppoeTag::ServiceName, AsBytes(serviceName_));
    AddPppoeTag(tags, PppoeTag::HostUniq, HostUniq());
    Send(MacAddress::Broadcast(), PppoeCode::Padi, 0, tags);
}

void PppoeDiscovery::SendPadr() {
    debug_.Print(u"PPPOE PADR\n");
    ++PPPOEHostUniq;
    std::vector<uint8_t> tags;
    if (!serviceName_.empty()) AddPppoeTag(tags, PppoeTag::ServiceName, AsBytes(serviceName_));
    AddPppoeTag(tags, PppoeTag::HostUniq, HostUniq());
    if (acCookie_ && !AddPppoeTag(tags, PppoeTag::AcCookie, *acCookie_)) return;
    Send(server_, PppoeCode::Padr, 0, tags);
}

void PppoeDiscovery::SendPadt() {
    debug_.Print(u"PPPOE PADT\n");
    Send(server_, PppoeCode::Padt, sessionId_, {});
}

void PppoeDiscovery::Receive(const PppoeFrame& frame) {
    if (frame.etherType != kPppoeDiscoveryType) return;
    debug_.Print(u"Receive Discovery Session\n");
    if (frame.destination.IsBroadcast()) {
        debug_.Print(frame.code == PppoeCode::Padt ? u"PADT Destion is broadcast address\n"
                                                   : u"PADO Destion is broadcast address\n");
        return;
    }
    const auto tags = ParseDiscoveryTags(frame.payload);
    if (!tags) {
        debug_.Print(u"Tags is Invalid\n");
        return;
    }
    switch (frame.code) {
    case PppoeCode::Pado:
        if (frame.sessionId != 0) {
            debug_.Print(u"PADO with nonzero session id\n");
        } else if (state_ != PppoeState::PadiSent) {
            debug_.Print(u"State Error: %d\n", state_);
        } else {
            retryCount_ = 0;  // an answer, even one we drop, starts the resends again
            HandlePado(frame, *tags);
        }
        break;
    case PppoeCode::Pads:
        if (state_ != PppoeState::PadrSent) {
            debug_.Print(u"State Error: %d\n", state_);
            break;
        }
        retryCount_ = 0;
        if (frame.source == server_) HandlePads(frame, *tags);
        break;
    case PppoeCode::Padt:
        if (frame.sessionId == 0) {
            debug_.Print(u"PADT with 0 session id\n");
        } else if (state_ != PppoeState::Session) {
            debug_.Print(u"State Error: %d\n", state_);
        } else if (frame.sessionId == sessionId_ && frame.source == server_) {  // another machine cannot end it
            debug_.Print(u"PPPOEReceivePADT");
            state_ = PppoeState::PadtReceived;
            failed_ = true;
        }
        break;
    default: debug_.Print(u"PPPOE Debug Message: unkown packet code 0x%x\n", frame.code); break;
    }
}

void PppoeDiscovery::HandlePado(const PppoeFrame& frame, const DiscoveryTags& tags) {
    debug_.Print(u"PPPOE Receive PADO\n");
    if (tags.hostUniq && tags.hostUniq->size() != sizeof PPPOEHostUniq) {
        return debug_.Print(u"Host-Uniq tag has wrong length: %x\n", tags.hostUniq->size());
    }
    if (!tags.hostUniq) return debug_.Print(u"HaveHostUniq = 0\n");
    if (!tags.acName) return debug_.Print(u"ACName == NULL\n");
    if (tags.error) return debug_.Print(u"ERROR Type\n");
    if (!SameBytes(*tags.hostUniq, HostUniq())) {
        return debug_.Print(u"HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n",
                            LoadAt<uint32_t>(*tags.hostUniq).value_or(0), PPPOEHostUniq);
    }
    // One of the services offered must be ours, of the same length and bytes.
    if (std::ranges::none_of(tags.serviceNames,
                             [this](const auto& name) { return SameBytes(name, AsBytes(serviceName_)); })) {
        return debug_.Print(u"CheckPassFlag = %x\n", 0);
    }
    // Looking again after a session, only the concentrator of the first offer is taken.
    if (acName_ && !SameBytes(*acName_, *tags.acName)) {
        debug_.Print(u"ConfigData->ACName is %s\n", AsciiIn(*acName_));
        debug_.Print(u"Received ACName is %s\n", AsciiIn(*tags.acName));
        return debug_.Print(u"AC Name different with earlier record\n");
    }
    if (acCookie_ && (!tags.acCookie || !SameBytes(*acCookie_, *tags.acCookie))) {
        return debug_.Print(u"AC Cookie different with earlier record\n");
    }
    if (!acName_) acName_ = tags.acName;
    if (!acCookie_) acCookie_ = tags.acCookie;
    server_ = frame.source;
    state_ = PppoeState::PadrSent;
    SendPadr();
}

void PppoeDiscovery::HandlePads(const PppoeFrame& frame, const DiscoveryTags& tags) {
    debug_.Print(u"PPPOE Receive PADS\n");
    for (size_t i = 0; i < tags.serviceNames.size(); ++i) {
        if (i != 0) debug_.Print(u"more than one service name received\n");  // the last one counts
        debug_.Print(u"ServiceName = %a\n", AsciiIn(tags.serviceNames[i]));
    }
    if (tags.hostUniq && tags.hostUniq->size() != sizeof PPPOEHostUniq) {
        return debug_.Print(u"Host-Uniq tag has wrong length: %d\n", tags.hostUniq->size());
    }
    if (!tags.hostUniq || !tags.serviceName || (tags.error && frame.sessionId != 0)) return;
    if (!SameBytes(*tags.hostUniq, HostUniq())) {
        return debug_.Print(u"wrong Host-Uniq: 0x%x\n", LoadAt<uint32_t>(*tags.hostUniq).value_or(0));
    }
    // A refusal is dropped; the resends go on until they run out.
    if (tags.error) {
        debug_.Print(u"ErrorType: %s\n", *tags.error == PppoeTag::ServiceNameError ? u"Service-Name-Error"
                                         : *tags.error == PppoeTag::AcSystemError  ? u"AC-System-Error"
                                                                                   : u"Generic-Error");
    }
    if (tags.error || frame.sessionId == 0) return;
    if (!serviceName_.empty() && !SameBytes(*tags.serviceName, AsBytes(serviceName_))) {
        // The PADT names the session that the concentrator opened, so that it can close it.
        sessionId_ = frame.sessionId;
        state_ = PppoeState::Session;
        GiveUp();
        return;
    }
    sessionId_ = frame.sessionId;
    state_ = PppoeState::Session;
}

}  // namespace foyer
