// An IPv4 lease for one network card, from the platform's DHCP driver.
#pragma once

#include <vector>

#include "uefi/network_address.h"
#include "uefi/types.h"

namespace foyer {

struct Ipv4Route {
    EFI_IPv4_ADDRESS subnet;
    EFI_IPv4_ADDRESS mask;
    EFI_IPv4_ADDRESS gateway;  // 0.0.0.0 when the lease names no router: such a route is not added
};

// What the DNS and HTTP clients need to reach the server.
struct AddressRecord {
    EFI_IPv4_ADDRESS StationAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    std::vector<Ipv4Route> RouteTable;
};

// Fills `record` from the card's lease, asking for one when it has none; EFI_TIMEOUT when no server answers
// within about ten seconds of the real-time clock. A failure leaves `record` as it was.
EFI_STATUS Cable_Init(EFI_HANDLE controller, AddressRecord& record);

}  // namespace foyer
