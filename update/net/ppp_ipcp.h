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

    // A packet of IPCP, taken in by the handler of the state the protocol is in.
    void IpcpInput(const PppControlPacket& packet, PppTime now);

    EFI_IPv4_ADDRESS Address() const { return address_; }  // ours
    EFI_IPv4_ADDRESS PeerAddress() const { return peerAddress_; }
    EFI_IPv4_ADDRESS PrimaryDns() const { return primaryDns_; }
    EFI_IPv4_ADDRESS SecondaryDns() const { return secondaryDns_; }

private:
    void SendConfigureRequest(PppTime now) override { NCP_IP_Send_Config_Req(now); }
    void NCP_IP_Send_Config_Req(PppTime now);
    void WriteRequestOptions(ByteWriter& out) override;
    Verdict CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) override {
        return NCP_Configure_Req_Check(options, reply);
    }
    bool ApplyNak(const std::vector<PppOption>& options) override { return NCP_Configure_Nak_Check(options); }
    bool ApplyReject(const PppControlPacket& packet, const std::vector<PppOption>& options) override {
        return NCP_IP_Configure_Reject_Check(packet, options);
    }
    Verdict NCP_Configure_Req_Check(const std::vector<PppOption>& options, ByteWriter& reply);
    bool NCP_Configure_Nak_Check(const std::vector<PppOption>& options);
    bool NCP_IP_Configure_Reject_Check(const PppControlPacket& packet, const std::vector<PppOption>& options);
    void NCP_IP_Req_Sent_State(const PppControlPacket& packet, PppTime now);
    void NCP_IP_Ack_Sent_State(const PppControlPacket& packet, PppTime now);

    EFI_IPv4_ADDRESS address_{};
    EFI_IPv4_ADDRESS peerAddress_{};
    EFI_IPv4_ADDRESS primaryDns_{};
    EFI_IPv4_ADDRESS secondaryDns_{};
    EFI_STATUS lastCheck_ = EFI_SUCCESS;  // of the check that the last packet went through, for the log
    bool requestPrimaryDns_ = true;
    bool requestSecondaryDns_ = true;
};

}  // namespace foyer
