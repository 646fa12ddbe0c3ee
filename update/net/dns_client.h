// Looking up the download host with one A query over UDP, on the card that the link came up on.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/result.h"
#include "uefi/udp4.h"
#include "update/net/dhcp_setup.h"
#include "update/net/network_interfaces.h"

namespace foyer {

struct DnsEndpoint {
    EFI_IPv4_ADDRESS station;
    EFI_IPv4_ADDRESS subnetMask;
    const AddressRecord* routes = nullptr;  // none on a PPPoE link, whose peer is the only way out
};

// One UDP child on the card, configured for the name server, from DNSConnect until the resolver is gone.
class DnsResolver {
public:
    // The child's failures: opening, configuring, routing.
    static Result<std::unique_ptr<DnsResolver>> DNSConnect(EFI_HANDLE controller, const DnsEndpoint& endpoint,
                                                           const EFI_IPv4_ADDRESS& server);
    ~DnsResolver();

    // EFI_TIMEOUT when the server is silent for ten seconds; the reply's own faults as ParseDnsReply() gives them.
    // `label` names the lookup in the log.
    Result<EFI_IPv4_ADDRESS> DNS_GetIPbyName(std::string_view host,
                                             std::u16string_view label = u"DNS_GetIPbyName TransactionID = %X\n");
    // Whether the last lookup failed for what the reply said, rather than for want of one.
    bool ReplyUnusable() const { return replyUnusable_; }

private:
    DnsResolver();
    EFI_STATUS InitializeInstanceData();
    EFI_STATUS Configure(const DnsEndpoint& endpoint, const EFI_IPv4_ADDRESS& server);
    Result<std::vector<uint8_t>> Exchange(std::vector<uint8_t>& query);

    NetChild child_;
    EFI_UDP4_PROTOCOL* udp_ = nullptr;  // the child's
    bool configured_ = false;
    bool replyUnusable_ = false;
    // The queries go to the server through the port that the UDP driver chose for the child.
    EFI_UDP4_SESSION_DATA session_{};
    Event sentEvent_, receivedEvent_;
    bool sent_ = false, received_ = false;
};

// How often a lookup that timed out is asked again, of the fallback resolver.
inline constexpr unsigned kDnsRetries = 2;

// A number that differs from one call to the next, from the real-time clock.
uint32_t NetRandom32();

}  // namespace foyer
