#include "update/net/ppp_ipcp.h"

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

void IpcpService::WriteRequestOptions(ByteWriter& out) {
    WritePppOption(out, NCP_IP_ADDRESS, AsBytes(address_));
    if (requestPrimaryDns_) WritePppOption(out, NCP_PRIMARY_DNS_ADDRESS, AsBytes(primaryDns_));
    if (requestSecondaryDns_) WritePppOption(out, NCP_SECONDARY_DNS_ADDRESS, AsBytes(secondaryDns_));
}

// The peer's request names the peer's own address, which never becomes ours. A name server that it names is taken;
// one of 0.0.0.0 asks us for a server, which we have none to give, so it is refused.
PppNegotiation::Verdict IpcpService::CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) {
    ByteWriter reject;
    for (const PppOption& option : options) {
        const bool nameServer = option.type == NCP_PRIMARY_DNS_ADDRESS || option.type == NCP_SECONDARY_DNS_ADDRESS;
        if (option.type != NCP_IP_ADDRESS && !nameServer) {
            WritePppOption(reject, option.type, option.value);
            continue;
        }
        const auto address = AddressIn(option);
        if (!address) return Verdict::Malformed;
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
    return Verdict::Reject;
}

bool IpcpService::ApplyNak(const std::vector<PppOption>& options) {
    for (const PppOption& option : options) {
        const auto address = AddressIn(option);
        if (!address) continue;
        if (option.type == NCP_IP_ADDRESS) address_ = *address;
        if (option.type == NCP_PRIMARY_DNS_ADDRESS) primaryDns_ = *address;
        if (option.type == NCP_SECONDARY_DNS_ADDRESS) secondaryDns_ = *address;
    }
    return true;
}

bool IpcpService::ApplyReject(const std::vector<PppOption>& options) {
    for (const PppOption& option : options) {
        if (option.type == NCP_IP_ADDRESS) return false;  // without an address there is nothing to do
        if (option.type == NCP_PRIMARY_DNS_ADDRESS) requestPrimaryDns_ = false;
        if (option.type == NCP_SECONDARY_DNS_ADDRESS) requestSecondaryDns_ = false;
    }
    return true;
}

}  // namespace foyer
