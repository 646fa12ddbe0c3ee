#include "update/net/ppp_ipcp.h"

#include <algorithm>

namespace foyer {
namespace {

std::optional<EFI_IPv4_ADDRESS> AddressIn(const PppOption& option) {
    EFI_IPv4_ADDRESS address;
    if (option.value.size() != sizeof address) return std::nullopt;
    CopyBytes(AsMutableBytes(address), option.value);
    return address;
}

bool IsZero(const EFI_IPv4_ADDRESS& address) {
    return address == EFI_IPv4_ADDRESS{};
}

}  // namespace

void IpcpService::IpcpInput(const PppControlPacket& packet, PppTime now) {
    Debug().Print(u"PPP NCP IP Interpret\n");
    switch (State()) {
    case PppState::ReqSent: NCP_IP_Req_Sent_State(packet, now); break;
    case PppState::AckSent: NCP_IP_Ack_Sent_State(packet, now); break;
    default: Receive(packet, now); break;
    }
}

void IpcpService::NCP_IP_Req_Sent_State(const PppControlPacket& packet, PppTime now) {
    Debug().Print(u"NCP_IP_Req_Sent_State\n");
    Receive(packet, now);
}

// The state in which the peer's request has been acknowledged and ours waits for its answer; the log tells each step.
void IpcpService::NCP_IP_Ack_Sent_State(const PppControlPacket& packet, PppTime now) {
    Debug().Print(u"NCP_IP_Ack_Sent_State\n");
    Debug().Print(u"NCP_IP_Ack_Sent_State before switch\n");
    struct Step {
        PppCode code;
        const char16_t* before;
        const char16_t* after;
    };
    static constexpr Step kSteps[] = {
        {PppCode::ConfigureRequest, u"PPP_LCP_Configure_Request before NCP_Configure_Req_Check\n",
         u"PPP_LCP_Configure_Request Status = %x\n"},
        {PppCode::ConfigureNak, u"PPP_LCP_Configure_Request before NCP_Configure_Nak_Check\n",
         u"NCP_Configure_Nak_Check Status = %x\n"},
        {PppCode::ConfigureReject, u"PPP_LCP_Configure_Request before NCP_IP_Configure_Reject_Check\n",
         u"NCP_IP_Configure_Reject_Check Status = %x\n"},
        {PppCode::TerminateRequest, u"PPP_LCP_Configure_Request before LCP_Send_Terminate_Ack\n",
         u"LCP_Send_Terminate_Ack Status = %x\n"},
        {PppCode::TerminateAck, u"PPP_LCP_Configure_Request PPP_LCP_Terminate_Ack\n", nullptr},
        {PppCode::ConfigureAck, nullptr, nullptr},
    };
    // Any other code gets a Code-Reject.
    Step step = {packet.code, u"PPP_LCP_Configure_Request before LCP_Send_Code_Reject\n", nullptr};
    for (const Step& known : kSteps) {
        if (known.code == packet.code) step = known;
    }
    const char16_t* before = step.before;
    const char16_t* after = step.after;
    if (before != nullptr) Debug().Print(before);
    lastCheck_ = EFI_SUCCESS;
    Receive(packet, now);
    if (after != nullptr) Debug().Print(after, lastCheck_);
}

void IpcpService::NCP_IP_Send_Config_Req(PppTime now) {
    Debug().Print(u"NCP_IP_Send_Config_Req\n");
    SendRequest(now);
}

void IpcpService::WriteRequestOptions(ByteWriter& out) {
    WritePppOption(out, NCP_IP_ADDRESS, AsBytes(address_));
    if (requestPrimaryDns_) WritePppOption(out, NCP_PRIMARY_DNS_ADDRESS, AsBytes(primaryDns_));
    if (requestSecondaryDns_) WritePppOption(out, NCP_SECONDARY_DNS_ADDRESS, AsBytes(secondaryDns_));
}

// The peer's request names the peer's own address, which never becomes ours. A name server that it names is taken;
// one of 0.0.0.0 asks us for a server, which we have none to give, so it is refused.
PppNegotiation::Verdict IpcpService::NCP_Configure_Req_Check(const std::vector<PppOption>& options, ByteWriter& reply) {
    Debug().Print(u"NCP_Configure_Req_Check\n");
    ByteWriter reject;
    for (const PppOption& option : options) {
        const bool nameServer = option.type == NCP_PRIMARY_DNS_ADDRESS || option.type == NCP_SECONDARY_DNS_ADDRESS;
        if (option.type != NCP_IP_ADDRESS && !nameServer) {
            WritePppOption(reject, option.type, option.value);
            continue;
        }
        const auto address = AddressIn(option);
        if (!address) return Verdict::Malformed;
        Debug().Print(option.type == NCP_IP_ADDRESS            ? u"PPPoE NCP_IP_ADDRESS IP = %d.%d.%d.%d\n"
                      : option.type == NCP_PRIMARY_DNS_ADDRESS ? u"PPPoE NCP_PRIMARY_DNS_ADDRESS IP = %d.%d.%d.%d\n"
                                                               : u"PPPoE NCP_SECONDARY_DNS_ADDRESS IP = %d.%d.%d.%d\n",
                      address->Addr[0], address->Addr[1], address->Addr[2], address->Addr[3]);
        if (option.type == NCP_IP_ADDRESS) {
            if (!IsZero(*address)) peerAddress_ = *address;
        } else if (IsZero(*address)) {
            WritePppOption(reject, option.type, option.value);
        } else {
            (option.type == NCP_PRIMARY_DNS_ADDRESS ? primaryDns_ : secondaryDns_) = *address;
        }
    }
    if (reject.Size() == 0) return Verdict::Ack;
    reply.Bytes(reject.View());
    lastCheck_ = EFI_UNSUPPORTED;
    return Verdict::Reject;
}

// An option that we did not ask for is left out of the next request; a Configure-Reject would answer a request, and
// the peer would take it for the answer to its own.
bool IpcpService::NCP_Configure_Nak_Check(const std::vector<PppOption>& options) {
    for (const PppOption& option : options) {
        const auto address = AddressIn(option);
        if (!address) continue;
        if (option.type == NCP_IP_ADDRESS) address_ = *address;
        if (option.type == NCP_PRIMARY_DNS_ADDRESS) primaryDns_ = *address;
        if (option.type == NCP_SECONDARY_DNS_ADDRESS) secondaryDns_ = *address;
    }
    return true;
}

bool IpcpService::NCP_IP_Configure_Reject_Check(const PppControlPacket& packet, const std::vector<PppOption>& options) {
    Debug().Print(u"NCP_IP_Configure_Reject_Check\n");
    Debug().Print(u"(LCP_PACKET *)PacketBuffer)->Identifier = %x\n", packet.identifier);
    Debug().Print(u"LCPService->ReceiveIdentifier = %x\n", ReceiveIdentifier());
    size_t index = 0;
    const size_t all = packet.data.size();
    Debug().Print(u"[NCP_IP_Configure_Reject_Check] ALLTypeLength = %x\n", all);
    bool goOn = true;
    for (const PppOption& option : options) {
        if (option.type == NCP_IP_ADDRESS) {
            // Without an address there is nothing to do.
            Debug().Print(u"[NCP_IP_Configure_Reject_Check] NCP_IP_ADDRESS, Index = %x, ALLTypeLength = %x\n", index,
                          all);
            goOn = false;
        } else if (option.type == NCP_PRIMARY_DNS_ADDRESS) {
            Debug().Print(u"[NCP_IP_Configure_Reject_Check] NCP_PRIMARY_DNS_ADDRESS, Index = %x, ALLTypeLength = %x\n",
                          index, all);
            requestPrimaryDns_ = false;
        } else if (option.type == NCP_SECONDARY_DNS_ADDRESS) {
            Debug().Print(
                u"[NCP_IP_Configure_Reject_Check] NCP_SECONDARY_DNS_ADDRESS, Index = %x, ALLTypeLength = %x\n", index,
                all);
            requestSecondaryDns_ = false;
        } else {
            Debug().Print(u"*(PacketBuffer + Index) = %x\n", option.type);
            uint8_t ip[4] = {};
            CopyBytes(ip, option.value.first(std::min(option.value.size(), sizeof ip)));
            Debug().Print(
                u"[NCP_IP_Configure_Reject_Check] default, IP = %d.%d.%d.%d, Index = %x, NCPData->Length = %x, "
                u"ALLTypeLength = %x\n",
                ip[0], ip[1], ip[2], ip[3], index, option.value.size() + 2, all);
        }
        index += option.value.size() + 2;
    }
    lastCheck_ = goOn ? EFI_SUCCESS : EFI_UNSUPPORTED;
    Debug().Print(u"[NCP_IP_Configure_Reject_Check] Status = %x\n", lastCheck_);
    return goOn;
}

}  // namespace foyer
