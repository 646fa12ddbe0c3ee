// IPCP: the address and the name servers that the peer gives us.
#pragma once

#include "uefi/network_address.h"
#include "update/net/ppp_negotiation.h"

namespace foyer {

inline constexpr uint8_t NCP_IP_ADDRESS = 3;
inline constexpr uint8_t NCP_PRIMARY_DNS_ADDRESS = 129;
inline constexpr uint8_t NCP_SECONDARY_DNS_ADDRESS = 131;

class IpcpService final : public PppNegotiation {
public:
    explicit IpcpService(PppLinkContext& link) : PppNegotiation(kPppIpcp, link) {}

    EFI_IPv4_ADDRESS Address() const { return address_; }  // ours
    EFI_IPv4_ADDRESS PeerAddress() const { return peerAddress_; }
    EFI_IPv4_ADDRESS PrimaryDns() const { return primaryDns_; }
    EFI_IPv4_ADDRESS SecondaryDns() const { return secondaryDns_; }

private:
    void WriteRequestOptions(ByteWriter& out) override;
    Verdict CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) override;
    bool ApplyNak(const std::vector<PppOption>& options) override;
    bool ApplyReject(const std::vector<PppOption>& options) override;

    EFI_IPv4_ADDRESS address_{};
    EFI_IPv4_ADDRESS peerAddress_{};
    EFI_IPv4_ADDRESS primaryDns_{};
    EFI_IPv4_ADDRESS secondaryDns_{};
    bool requestPrimaryDns_ = true;
    bool requestSecondaryDns_ = true;
};

}  // namespace foyer
