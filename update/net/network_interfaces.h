// The network client's services as the other drivers of the board see them: five interfaces on one handle, and the
// helpers that the internet update shares with them.
#pragma once

#include <string_view>
#include <vector>

#include "uefi/network_address.h"
#include "uefi/types.h"

namespace foyer {

// A board has at most two cards that the update tries, the second when the first fails.
inline constexpr size_t kMaxAdapters = 2;

// Installs the five interfaces on their handle the first time, and opens them; later calls find them there.
EFI_STATUS InstallNetworkInterfaces();
EFI_HANDLE NetworkInterfaceHandle();

// The cards that take a fixed address: those that carry the first IPv4 configuration protocol.
std::vector<EFI_HANDLE> Ip4ConfigHandles();

// A dotted quad, with blanks around it; `address` is written only when the whole text is one.
void ParseIPv4Text(std::u16string_view text, EFI_IPv4_ADDRESS& address);

}  // namespace foyer
