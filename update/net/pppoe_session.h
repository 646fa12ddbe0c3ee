// One PPPoE session on one card, in the steps that the PPPoE interface's members take: set-up, discovery, and the
// session phase of LCP, authentication and IPCP. Destroying it ends the session.
#pragma once

#include <optional>

#include "base/event.h"
#include "uefi/managed_network.h"
#include "update/net/ppp_link.h"
#include "update/net/pppoe_discovery.h"

namespace foyer {

PppCredentials PppoeCredentials(std::u16string_view account, std::u16string_view password);

class PppoeSession {
public:
    PppoeSession(EFI_HANDLE controller, PppCredentials credentials);
    ~PppoeSession() { Stop(); }

    EFI_STATUS Init();
    EFI_STATUS Discovery();
    EFI_STATUS Session();

    // What the peer gave us once Session() has succeeded.
    EFI_IPv4_ADDRESS Address() const { return link_.Ipcp().Address(); }
    EFI_IPv4_ADDRESS DnsServer() const { return link_.Ipcp().PrimaryDns(); }

private:
    EFI_STATUS InitEnvironment();
    EFI_STATUS Configure(uint16_t etherType);
    EFI_STATUS Arm();
    EFI_STATUS Send(std::vector<uint8_t> frame);
    void SendAll();
    void FlushDebug();
    std::optional<std::vector<uint8_t>> TakeFrame();
    void Stop();

    EFI_HANDLE controller_;
    EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
    EFI_HANDLE child_ = nullptr;
    EFI_MANAGED_NETWORK_PROTOCOL* mnp_ = nullptr;
    std::optional<PppoeDiscovery> discovery_;
    PppLink link_;
    Event received_, tick_;
    bool frameArrived_ = false;
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN receive_{};
    PppTime now_ = 0;
    bool started_ = false;
};

}  // namespace foyer
