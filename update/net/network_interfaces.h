// The network client's services as the other drivers of the board see them: five interfaces on one handle, and the
// helpers that the internet update shares with them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "foyer/network_interfaces.h"
#include "uefi/network_address.h"
#include "uefi/types.h"
#include "update/net/dhcp_setup.h"
#include "update/net/download_index.h"

struct EFI_SERVICE_BINDING_PROTOCOL;

namespace foyer {

// A board has at most two cards that the update tries, the second when the first fails.
inline constexpr size_t kMaxAdapters = 2;

// The five interfaces as opened on their handle: whatever records are installed there when they are opened.
struct NetInterfaces {
    NetCableProtocol* cable = nullptr;
    NetPppoeProtocol* pppoe = nullptr;
    NetDnsProtocol* dns = nullptr;
    NetHttpProtocol* http = nullptr;
    NetDownloadProtocol* download = nullptr;
};

// Installs the five interfaces on their handle the first time, and opens them; later calls find them there and open
// them again.
Result<NetInterfaces> InstallNetworkInterfaces();
EFI_HANDLE NetworkInterfaceHandle();

// The cards that take a fixed address: those that carry the first IPv4 configuration protocol.
std::vector<EFI_HANDLE> Ip4ConfigHandles();

// The addresses that the caller fills before DNSInit, and the lookup's answer, which HTTPConnect connects to.
struct NetSharedAddresses {
    EFI_IPv4_ADDRESS DnsServerAddress;
    EFI_IPv4_ADDRESS DnsStationAddress;
    EFI_IPv4_ADDRESS ServerAddress;
};
NetSharedAddresses& SharedNetAddresses();

// What every HTTP client instance that HTTPInit makes starts with, for its caller: the releases that the last GET_Idx
// found, and what to call as a download's data comes in.
struct NetHttpInstance {
    std::vector<DownloadIndexRecord> index;
    std::function<void()> progressChanged;
};

// Adds the routes of `routes` that have a gateway, through `add`, logging each; the first failure stops and is
// returned.
EFI_STATUS AddRoutes(const AddressRecord& routes, const std::function<EFI_STATUS(Ipv4Route&)>& add,
                     std::u16string_view failure);

// What the DNS and HTTP clients write as they make, open and release their transport child.
struct NetChildTexts {
    std::u16string_view locate, locateFailed, create, createFailed;
    std::u16string_view created;  // with the child's handle; may be empty
    std::u16string_view open, openFailed, close, closeFailed, destroyFailed;
};

// A client's transport child on one card: made through the card's service binding and opened by this driver, so that
// the platform sees who uses it, until it is released.
class NetChild {
public:
    NetChild(const EFI_GUID& binding, const EFI_GUID& protocol, const NetChildTexts& texts)
        : bindingGuid_(binding), protocol_(protocol), texts_(texts) {}
    NetChild(const NetChild&) = delete;
    NetChild& operator=(const NetChild&) = delete;
    ~NetChild() { Release(); }

    EFI_STATUS Open(EFI_HANDLE controller);
    void Release();
    void* Interface() const { return interface_; }

private:
    const EFI_GUID& bindingGuid_;
    const EFI_GUID& protocol_;
    const NetChildTexts& texts_;
    EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
    EFI_HANDLE child_ = nullptr;
    void* interface_ = nullptr;
};

// A dotted quad, with blanks around it; `address` is written only when the whole text is one.
void ParseIPv4Text(std::u16string_view text, EFI_IPv4_ADDRESS& address);

}  // namespace foyer
