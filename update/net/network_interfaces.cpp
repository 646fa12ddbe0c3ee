#include "update/net/network_interfaces.h"

#include "base/protocol.h"
#include "base/text.h"
#include "uefi/managed_network.h"

namespace foyer {
namespace {

constexpr size_t kMaxAddressText = 127;
constexpr unsigned kMaxOctet = 255;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<EFI_HANDLE> Ip4ConfigHandles() {
    return LocateHandles(EFI_IP4_CONFIG_PROTOCOL_GUID);
}

void ParseIPv4Text(std::u16string_view text, EFI_IPv4_ADDRESS& address) {
    const std::string narrow = Narrow(text.substr(0, kMaxAddressText));
    size_t at = 0;
    while (at < narrow.size() && IsBlank(narrow[at])) ++at;
    EFI_IPv4_ADDRESS parsed{};
    for (size_t octet = 0; octet < sizeof(parsed.Addr); ++octet) {
        if (at >= narrow.size() || !IsDigit(narrow[at])) return;
        unsigned value = 0;
        while (at < narrow.size() && IsDigit(narrow[at])) {
            value = value * 10 + static_cast<unsigned>(narrow[at++] - '0');
            if (value > kMaxOctet) return;
        }
        parsed.Addr[octet] = static_cast<uint8_t>(value);
        const bool last = octet + 1 == sizeof(parsed.Addr);
        if (!last) {
            if (at + 1 >= narrow.size() || narrow[at] != '.' || !IsDigit(narrow[at + 1])) return;
            ++at;
        } else if (at < narrow.size() && !IsBlank(narrow[at])) {
            return;
        }
    }
    address = parsed;
}

}  // namespace foyer
