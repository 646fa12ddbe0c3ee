// A PPPoE session with PPP on top, as the internet update uses it: found, opened, authenticated, and given an
// address and a name server by the peer.
#pragma once

#include <memory>
#include <string_view>

#include "base/result.h"
#include "uefi/network_address.h"
#include "uefi/types.h"

namespace foyer {

class PppoeLink {
public:
    virtual ~PppoeLink() = default;  // ends the session

    // The card whose IPv4 traffic now travels in the session.
    virtual EFI_HANDLE Controller() const = 0;
    virtual EFI_IPv4_ADDRESS Address() const = 0;
    virtual EFI_IPv4_ADDRESS DnsServer() const = 0;
};

// On the first card that finds an access concentrator, of the first two. The account and password are cut to 32
// characters; the password is never written anywhere.
Result<std::unique_ptr<PppoeLink>> OpenPppoeLink(std::u16string_view account, std::u16string_view password);

}  // namespace foyer
