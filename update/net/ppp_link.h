// One PPP link over a PPPoE session, from the first LCP request until IPCP has given us an address: LCP, then
// the authentication the peer asked for, then IPCP. Packets and time in, packets and state out.
#pragma once

#include <utility>

#include "uefi/status.h"
#include "update/net/ppp_auth.h"
#include "update/net/ppp_ipcp.h"
#include "update/net/ppp_lcp.h"
#include "update/net/pppoe_frame.h"

namespace foyer {

enum class PppPhase : uint8_t { Establish, Authenticate, Network, Up, Failed };

// Why the link did not come up, with the name the log gives it.
enum class PppFailure : uint8_t { None, Lcp, Pap, Chap, Ipcp };
const char* PppFailureText(PppFailure failure);  // "LCP_FAIL", ...

class PppLink {
public:
    PppLink(PppCredentials credentials, std::function<uint32_t()> random);

    // The session has begun: LCP takes the peer's packets in Req-Sent, before our first request.
    void Expect();
    void Start(PppTime now);
    // Sends the request of the phase the link is in: LCP's (a Configure-Request or a Terminate-Request, by `code`),
    // PAP's Authenticate-Request, or IPCP's Configure-Request. CHAP waits for the peer's challenge instead.
    // EFI_INVALID_PARAMETER for authentication or IPCP while LCP is not open, and once the link is up or has failed.
    EFI_STATUS PppOutput(PppCode code, PppTime now);
    // A PPP packet from the session. IPv4 is not handled here.
    void PppDispatchPacket(const PppPacket& packet, PppTime now);
    void Tick(PppTime now);

    std::vector<PppOutgoing> TakeOutgoing() { return std::exchange(context_.outgoing, {}); }
    // What the link's protocols did since the last call.
    NetDebugLog& Debug() { return context_.debug; }

    PppPhase Phase() const { return phase_; }
    PppFailure Failure() const { return failure_; }
    // Why a link that stopped moving now would have failed: the phase that it waits in.
    PppFailure StalledFailure() const;
    PppState LCPCurrentState() const { return lcp_.State(); }
    PppState IPCPCurrentState() const { return ipcp_.State(); }
    PppAuthChoice AuthChoice() const { return lcp_.AuthChoice(); }
    const IpcpService& Ipcp() const { return ipcp_; }

private:
    void Advance(PppTime now);
    void Fail(PppFailure failure);

    PppCredentials credentials_;
    PppLinkContext context_;
    LCPService lcp_;
    PapService pap_;
    CHAPService chap_;
    IpcpService ipcp_;
    PppPhase phase_ = PppPhase::Establish;
    PppFailure failure_ = PppFailure::None;
};

}  // namespace foyer
