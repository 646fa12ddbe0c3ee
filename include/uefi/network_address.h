// The addresses that the network protocols deal in, all in network byte order.
#pragma once

#include <cstdint>

struct EFI_IPv4_ADDRESS {
    uint8_t Addr[4];

    bool operator==(const EFI_IPv4_ADDRESS&) const = default;
};
static_assert(sizeof(EFI_IPv4_ADDRESS) == 4);

struct EFI_MAC_ADDRESS {
    uint8_t Addr[32];
};
static_assert(sizeof(EFI_MAC_ADDRESS) == 32);
