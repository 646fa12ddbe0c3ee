#include "update/net/ppp_link.h"

namespace foyer {

const char* PppFailureText(PppFailure failure) {
    switch (failure) {
    case PppFailure::None: return "";
    case PppFailure::Lcp: return "LCP_FAIL";
    case PppFailure::Pap: return "PAP_FAIL";
    case PppFailure::Chap: return "CHAP_FAIL";
    case PppFailure::Ipcp: return "IPCP_FAIL";
    }
    return "";
}

PppLink::PppLink(PppCredentials credentials, std::function<uint32_t()> random)
    : credentials_(std::move(credentials)),
      lcp_(context_, kPppoeMru, std::move(random)),
      pap_(context_, credentials_),
      chap_(context_, credentials_),
      ipcp_(context_) {}

PppFailure PppLink::StalledFailure() const {
    switch (phase_) {
    case PppPhase::Establish: return PppFailure::Lcp;
    case PppPhase::Authenticate: return lcp_.AuthChoice() == PppAuthChoice::Pap ? PppFailure::Pap : PppFailure::Chap;
    case PppPhase::Network: return PppFailure::Ipcp;
    case PppPhase::Up:
    case PppPhase::Failed: return failure_;
    }
    return failure_;
}

void PppLink::Expect() {
    lcp_.Expect();
}

void PppLink::Start(PppTime now) {
    context_.debug.Print(u"!!PPP LCP Configure Request!!\n");
    PppOutput(PppCode::ConfigureRequest, now);
}

EFI_STATUS PppLink::PppOutput(PppCode code, PppTime now) {
    context_.debug.Print(u"Check PPP Output\n");
    const bool lcpOpen = lcp_.State() == PppState::Opened;
    switch (phase_) {
    case PppPhase::Establish: lcp_.LcpOutput(code, now); return EFI_SUCCESS;
    case PppPhase::Authenticate:
        if (!lcpOpen) return EFI_INVALID_PARAMETER;
        if (lcp_.AuthChoice() == PppAuthChoice::Pap) pap_.Start(now);
        return EFI_SUCCESS;
    case PppPhase::Network:
        if (!lcpOpen) return EFI_INVALID_PARAMETER;
        ipcp_.Open(now);
        return EFI_SUCCESS;
    case PppPhase::Up:
    case PppPhase::Failed: return EFI_INVALID_PARAMETER;
    }
    return EFI_INVALID_PARAMETER;
}

void PppLink::Fail(PppFailure failure) {
    phase_ = PppPhase::Failed;
    failure_ = failure;
}

void PppLink::PppDispatchPacket(const PppPacket& packet, PppTime now) {
    if (phase_ == PppPhase::Failed) return;
    const auto control = ParsePppControlPacket(packet.data);
    switch (packet.protocol) {
    case kPppLcp:
        if (control) lcp_.PPP_LCP_Interpret(*control, now);
        break;
    case kPppPap:
        if (control && phase_ == PppPhase::Authenticate) pap_.PPP_PAP_Interpret(*control);
        break;
    case kPppChap:
        if (control) chap_.PPP_CHAP_Interpret(*control);
        break;
    case kPppIpcp:
        // The peer may open IPCP before it has told us that authentication succeeded.
        if (control && phase_ >= PppPhase::Authenticate) {
            if (phase_ == PppPhase::Authenticate && ipcp_.State() == PppState::Initial) break;
            ipcp_.IpcpInput(*control, now);
        }
        break;
    case kPppIpv4: break;
    default: lcp_.LcpSendProtocolReject(packet.protocol, packet.data); break;
    }
    Advance(now);
}

void PppLink::Tick(PppTime now) {
    if (phase_ == PppPhase::Failed) return;
    lcp_.Tick(now);
    pap_.Tick(now);
    ipcp_.Tick(now);
    Advance(now);
}

// Moves to the next phase once the current one is done, and notices a protocol that gave up.
void PppLink::Advance(PppTime now) {
    const PppState lcp = lcp_.State();
    if (lcp == PppState::Starting || lcp == PppState::Stopped || lcp == PppState::Closed || lcp == PppState::Stopping) {
        Fail(PppFailure::Lcp);
        return;
    }
    if (phase_ == PppPhase::Establish && lcp == PppState::Opened) {
        phase_ = PppPhase::Authenticate;
        if (lcp_.AuthChoice() == PppAuthChoice::Pap) {
            context_.debug.Print(u"!!PPP PAP Configure Request!!\n");
            PppOutput(PppCode::ConfigureRequest, now);
        }
        if (lcp_.AuthChoice() == PppAuthChoice::Chap) {
            context_.debug.Print(u"!!PPP CHAP Configure Request!!\n");
            chap_.Start();
        }
    }
    if (phase_ == PppPhase::Authenticate) {
        const PppAuthChoice choice = lcp_.AuthChoice();
        const PppAuthState auth = choice == PppAuthChoice::Pap    ? pap_.State()
                                  : choice == PppAuthChoice::Chap ? chap_.State()
                                                                  : PppAuthState::Succeeded;
        if (auth == PppAuthState::Failed) {
            Fail(choice == PppAuthChoice::Pap ? PppFailure::Pap : PppFailure::Chap);
            return;
        }
        // Our IPCP request goes out as soon as the login is done, without waiting for the peer's own request.
        if (auth == PppAuthState::Succeeded) {
            phase_ = PppPhase::Network;
            context_.debug.Print(u"!!PPP IPCP Configure Request!!\n");
            PppOutput(PppCode::ConfigureRequest, now);
        }
    }
    if (phase_ == PppPhase::Network || phase_ == PppPhase::Up) {
        const PppState ipcp = ipcp_.State();
        if (ipcp == PppState::Starting || ipcp == PppState::Stopped || ipcp == PppState::Closed) {
            Fail(PppFailure::Ipcp);
            lcp_.Fail();
            return;
        }
        if (ipcp == PppState::Opened && !(ipcp_.Address() == EFI_IPv4_ADDRESS{})) phase_ = PppPhase::Up;
    }
}

}  // namespace foyer
