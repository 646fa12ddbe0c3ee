// The one DNS exchange the download client needs: an A query for a host name, and the address in the reply.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "uefi/network_address.h"
#include "update/net/net_debug.h"

namespace foyer {

inline constexpr uint16_t kDnsPort = 53;
inline constexpr size_t kMaxDnsQuery = 128;  // what the client sends fits one small buffer
inline constexpr size_t kMaxDnsLabel = 31;   // characters; the standard allows 63, the client less

// A recursive query for the A record of `host`. A name with an empty or over-long label, or one that would not
// fit kMaxDnsQuery, is refused.
Result<std::vector<uint8_t>> BuildDnsQuery(uint16_t transactionId, std::string_view host);

// The address that a reply to `query` gives, following CNAME records from the name asked for. A reply that is
// not a response to this query, that reports an error, or that holds no A record for the name fails. Why is written
// to `log`.
Result<EFI_IPv4_ADDRESS> ParseDnsReply(Bytes query, Bytes reply, NetDebugLog* log = nullptr);

}  // namespace foyer
