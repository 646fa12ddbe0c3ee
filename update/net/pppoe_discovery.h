// Finding an access concentrator and getting a session from it: PADI, PADO, PADR, PADS, and PADT at the end.
// Frames and timer ticks in, frames and state out.
#pragma once

#include <string>
#include <utility>

#include "update/net/net_debug.h"
#include "update/net/pppoe_frame.h"

namespace foyer {

enum class PppoeState : uint16_t { Idle = 0, PadiSent = 1, PadrSent = 2, Session = 3, PadtReceived = 4 };

inline constexpr unsigned kPppoeResends = 5;  // of PADI or PADR, one each tick, before giving up
inline constexpr char kPppoeServiceName[] = "BIOS";

class PppoeDiscovery {
public:
    PppoeDiscovery(MacAddress own, std::string serviceName = kPppoeServiceName);

    void Start();
    // Every half second: resends the PADI or PADR, or gives up.
    void Tick();
    // A discovery frame; anything that is not the answer we wait for is dropped.
    void Receive(const PppoeFrame& frame);
    // Ends the session with a PADT, or stops looking, and forgets the concentrator and the service asked for.
    void PPPOETerminate();

    std::vector<std::vector<uint8_t>> TakeOutgoing() { return std::exchange(outgoing_, {}); }
    // What discovery did since the last call.
    NetDebugLog& Debug() { return debug_; }

    PppoeState PPPOEState() const { return state_; }
    bool Failed() const { return failed_; }
    // Once in Session.
    PppoeSessionPeer Peer() const { return {own_, server_, sessionId_}; }

private:
    void SendPadi();
    void SendPadr();
    void SendPadt();
    void Send(const MacAddress& to, PppoeCode code, uint16_t sessionId, Bytes tags);
    std::vector<uint8_t> HostUniq() const;
    void HandlePado(const PppoeFrame& frame, const DiscoveryTags& tags);
    void HandlePads(const PppoeFrame& frame, const DiscoveryTags& tags);
    void GiveUp();

    MacAddress own_;
    std::string serviceName_;
    PppoeState state_ = PppoeState::Idle;
    bool failed_ = false;
    unsigned retryCount_ = 0;
    uint32_t PPPOEHostUniq = 0;
    MacAddress server_;
    uint16_t sessionId_ = 0;
    // What the first accepted offer named; a later offer must name the same, until the session is terminated.
    std::optional<std::vector<uint8_t>> acName_;
    std::optional<std::vector<uint8_t>> acCookie_;
    std::vector<std::vector<uint8_t>> outgoing_;
    NetDebugLog debug_;
};

}  // namespace foyer
