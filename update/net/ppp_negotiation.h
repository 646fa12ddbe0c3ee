// The option negotiation that LCP and IPCP share: the automaton of the PPP standard, as the client that always
// opens the link, with its restart timer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/byte_writer.h"
#include "base/bytes.h"
#include "base/secret.h"
#include "update/net/net_debug.h"

namespace foyer {

// The automaton's states, numbered as the standard numbers them.
enum class PppState : uint8_t {
    Initial = 0,
    Starting = 1,
    Closed = 2,
    Stopped = 3,
    Closing = 4,
    Stopping = 5,
    ReqSent = 6,
    AckRcvd = 7,
    AckSent = 8,
    Opened = 9,
};

enum class PppCode : uint8_t {
    ConfigureRequest = 1,
    ConfigureAck = 2,
    ConfigureNak = 3,
    ConfigureReject = 4,
    TerminateRequest = 5,
    TerminateAck = 6,
    CodeReject = 7,
    ProtocolReject = 8,
    EchoRequest = 9,
    EchoReply = 10,
    DiscardRequest = 11,
};

inline constexpr uint16_t kPppLcp = 0xC021;
inline constexpr uint16_t kPppPap = 0xC023;
inline constexpr uint16_t kPppChap = 0xC223;
inline constexpr uint16_t kPppIpcp = 0x8021;
inline constexpr uint16_t kPppIpv4 = 0x0021;

// Milliseconds on any clock that only moves forward.
using PppTime = uint64_t;
inline constexpr PppTime kPppRestartTime = 3000;
inline constexpr unsigned kPppMaxConfigure = 10;
inline constexpr unsigned kPppMaxTerminate = 2;

// {code, identifier, length} and the data, checked against the bytes that carried it.
struct PppControlPacket {
    PppCode code;
    uint8_t identifier;
    Bytes data;
};
std::optional<PppControlPacket> ParsePppControlPacket(Bytes packet);
// In a buffer that wipes itself, since a PAP request carries the password.
SecretBytes BuildPppControlPacket(PppCode code, uint8_t identifier, Bytes data);

struct PppOption {
    uint8_t type;
    Bytes value;
};
// Nothing when an option is shorter than its own header or runs past the list.
std::optional<std::vector<PppOption>> ParsePppOptions(Bytes options);
void WritePppOption(ByteWriter& out, uint8_t type, Bytes value);

// What the link sends: a PPP protocol number and the packet after it.
struct PppOutgoing {
    uint16_t protocol;
    SecretBytes packet;
};

// The state a control protocol shares with the others on its link.
struct PppLinkContext {
    std::vector<PppOutgoing> outgoing;
    uint8_t lastIdentifier = 0;  // one counter for every request we send
    NetDebugLog debug;           // what the protocols did, for the driver of the link to write out

    uint8_t NextIdentifier() { return ++lastIdentifier; }
    void Send(uint16_t protocol, PppCode code, uint8_t identifier, Bytes data) {
        outgoing.push_back({protocol, BuildPppControlPacket(code, identifier, data)});
    }
};

class PppNegotiation {
public:
    PppNegotiation(uint16_t protocol, PppLinkContext& link) : protocol_(protocol), link_(link) {}
    virtual ~PppNegotiation() = default;

    // Resends a request that got no answer; gives up, in Stopped, after kPppMaxConfigure tries.
    void Tick(PppTime now);

    // Takes the peer's packets in Req-Sent, before our first request.
    void Expect();
    // Sends the first Configure-Request; a request of the peer's that was already acknowledged stays so.
    void Open(PppTime now);

    PppState State() const { return state_; }
    // Gives up, in Stopped.
    void Fail() { state_ = PppState::Stopped; }

protected:
    enum class Verdict { Ack, Nak, Reject, Malformed };

    // A packet of this protocol, which each protocol takes in under its own name.
    void Receive(const PppControlPacket& packet, PppTime now);
    // The identifier of the packet being handled, which every answer to it carries.
    uint8_t ReceiveIdentifier() const { return receiveIdentifier_; }

    // Our options under a new identifier, with the restart timer set: what each protocol's request sender sends.
    void SendRequest(PppTime now);
    // The answers and the Terminate-Request, shared by LCP and IPCP, each under its own protocol number.
    void LcpSendConfigureAck(Bytes options);
    void LcpSendConfigureNak(Bytes options);
    void LcpSendConfigureReject(Bytes options);
    void LcpSendTerminateRequest(PppTime now);
    void LCP_Send_Terminate_Ack(Bytes data);
    void LCP_Send_Code_Reject(const PppControlPacket& packet);

    // Our options, as the last Nak and Reject left them.
    virtual void WriteRequestOptions(ByteWriter& out) = 0;
    // Judges the peer's request and writes the options of a Nak or a Reject into `reply`.
    virtual Verdict CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) = 0;
    // The peer's Nak or Reject of our request; false ends the negotiation, as when a needed option is refused.
    virtual bool ApplyNak(const std::vector<PppOption>& options) = 0;
    virtual bool ApplyReject(const PppControlPacket& packet, const std::vector<PppOption>& options) = 0;
    // Codes that only this protocol knows; an unknown code gets a Code-Reject.
    virtual bool ReceiveOther(const PppControlPacket&) { return false; }
    virtual void Opened() {}

    PppLinkContext& Link() { return link_; }
    NetDebugLog& Debug() { return link_.debug; }
    uint16_t Protocol() const { return protocol_; }
    bool IsLcp() const { return protocol_ == kPppLcp; }

private:
    // Our Configure-Request, under the protocol's own name; the automaton sends every request through it.
    virtual void SendConfigureRequest(PppTime now) = 0;
    void ReceiveRequest(const PppControlPacket& packet, PppTime now);
    void ReceiveAck(const PppControlPacket& packet, PppTime now);
    void ReceiveNakOrReject(const PppControlPacket& packet, PppTime now);
    void ReceiveTerminateRequest(const PppControlPacket& packet, PppTime now);
    void ReceiveCodeReject(PppTime now);
    void Enter(PppState state);

    uint16_t protocol_;
    PppLinkContext& link_;
    PppState state_ = PppState::Initial;
    uint8_t requestIdentifier_ = 0;
    uint8_t receiveIdentifier_ = 0;
    std::vector<uint8_t> requestOptions_;
    PppTime resendAt_ = 0;
    unsigned triesLeft_ = 0;
};

}  // namespace foyer
