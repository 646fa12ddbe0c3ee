// One PPPoE session on one card, in the steps that the PPPoE interface's members take: set-up, discovery, and the
// session phase of LCP, authentication and IPCP. Destroying it ends the session.
#pragma once

#include <memory>
#include <optional>

#include "base/event.h"
#include "uefi/managed_network.h"
#include "update/net/ppp_link.h"
#include "update/net/pppoe_discovery.h"

namespace foyer {

// The account and password as the session sends them: the low bytes of their first 32 characters.
PppCredentials PppoeCredentials(std::u16string_view account, std::u16string_view password);

// The frames are served in the receive notify and the half-second timer's, at TPL_CALLBACK, from discovery until
// the session ends: once Session() has returned, they still answer the peer's echoes and see its Terminate-Request
// or PADT. The members wait at TPL_APPLICATION for what the notify functions did.
class PppoeSession {
public:
    PppoeSession(EFI_HANDLE controller, PppCredentials credentials);
    ~PppoeSession();

    EFI_STATUS Init();
    EFI_STATUS Discovery();
    EFI_STATUS Session();

    // What the peer gave us once Session() has succeeded.
    EFI_IPv4_ADDRESS Address() const { return link_->Ipcp().Address(); }
    EFI_IPv4_ADDRESS DnsServer() const { return link_->Ipcp().PrimaryDns(); }
    // From a successful Session() until the peer or Stop() ends the link.
    bool Up() const { return up_; }
    // Ends the session with a PADT and lets the card go; the card's refusal to take discovery frames again is
    // returned. Destroying the session stops it too.
    EFI_STATUS Stop();

private:
    struct Transmission;

    EFI_STATUS InitEnvironment();
    // The PPP link and its protocols, with the account that it logs in with.
    void InitPppEnvironment();
    EFI_STATUS Configure(uint16_t etherType);
    EFI_STATUS Arm();
    void Receive_PPPOE_Frame();
    void Serve(Bytes bytes);
    void Tick();
    void PPPOE_Send_Frame(SecretBytes frame);
    void SendAll();
    void FlushDebug();
    void LinkEnded();

    EFI_HANDLE controller_;
    EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
    EFI_HANDLE child_ = nullptr;
    EFI_MANAGED_NETWORK_PROTOCOL* mnp_ = nullptr;
    EFI_SERVICE_BINDING_PROTOCOL* ip4Binding_ = nullptr;
    EFI_HANDLE ip4Child_ = nullptr;
    void* ip4_ = nullptr;         // opened, and never used
    PppCredentials credentials_;  // until the link takes them
    // Both from a successful Init() on.
    std::optional<PppoeDiscovery> discovery_;
    std::optional<PppLink> link_;
    Event received_, tick_;
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN receive_{};
    bool armed_ = false;
    std::vector<std::unique_ptr<Transmission>> sending_;  // until the card is done with each
    PppTime now_ = 0;
    bool started_ = false;
    bool sessionOpen_ = false;  // from the PADS on
    bool linkStarted_ = false;
    bool up_ = false;
};

}  // namespace foyer
