// Looking up the download host with one A query over UDP, on the card that the link came up on.
#pragma once

#include <string_view>

#include "base/result.h"
#include "update/net/dhcp_setup.h"

namespace foyer {

struct DnsEndpoint {
    EFI_IPv4_ADDRESS station;
    EFI_IPv4_ADDRESS subnetMask;
    const AddressRecord* routes = nullptr;  // none on a PPPoE link, whose peer is the only way out
};

// EFI_TIMEOUT when the server is silent for ten seconds; the reply's own faults as ParseDnsReply() gives them.
Result<EFI_IPv4_ADDRESS> DNS_GetIPbyName(EFI_HANDLE controller, const DnsEndpoint& endpoint,
                                         const EFI_IPv4_ADDRESS& server, std::string_view host);

// How often a lookup that timed out is asked again, of the fallback resolver.
inline constexpr unsigned kDnsRetries = 2;

// A number that differs from one call to the next, from the real-time clock.
uint32_t NetRandom32();

}  // namespace foyer
