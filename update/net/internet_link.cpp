#include "update/net/internet_link.h"

#include <memory>
#include <optional>
#include <span>

#include "base/pool.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "base/secret.h"
#include "base/text.h"
#include "base/variable.h"
#include "foyer/network_variables.h"
#include "hwmon/board_info.h"
#include "update/net/dns_client.h"
#include "update/net/download_index.h"
#include "update/net/net_debug.h"
#include "update/net/network_interfaces.h"

namespace foyer {
namespace {

// Build settings: the download hosts, and the resolver that DHCP mode asks and that stands in for a silent one.
constexpr char kPrimaryHost[] = FOYER_DOWNLOAD_HOST;
constexpr char kAlternativeHost[] = FOYER_ALTERNATIVE_HOST;
constexpr char kFallbackDnsServer[] = FOYER_FALLBACK_DNS;

constexpr char kIndexFolder[] = "/pub/VORN/mb/idx";
constexpr char kPrimaryIndexFolder[] = "/AM4/private/";
constexpr char kAlternativeIndexFolder[] = "/Z2/";
constexpr char kBoardModel[] = "KRG-M100-BASE-SERIES";
constexpr char kIndexSuffix[] = ".idx";

constexpr EFI_IPv4_ADDRESS kHostMask = {{255, 255, 255, 255}};
constexpr size_t kLoginLimit = 32;  // characters of the account and of the password that the session sends

// A handle list that a DeviceHandle member hands over.
struct DeviceList {
    size_t count = 0;
    PoolPtr<EFI_HANDLE> handles;

    std::span<EFI_HANDLE> View() const { return {handles.get(), handles ? count : 0}; }
    // The controller that the link came up on when it is in the list, else the adapter's entry.
    EFI_HANDLE Pick(EFI_HANDLE controller, size_t adapter) const {
        for (EFI_HANDLE handle : View()) {
            if (handle == controller) return handle;
        }
        return adapter < View().size() ? View()[adapter] : nullptr;
    }
};

template <typename Interface, typename Member>
Result<DeviceList> ListDevices(Interface* interface, Member member) {
    DeviceList list;
    EFI_HANDLE* handles = nullptr;
    RETURN_IF_ERROR((interface->*member)(interface, &list.count, &handles));
    list.handles.reset(handles);
    if (list.count == 0 || handles == nullptr) return Error(EFI_NOT_FOUND);
    return list;
}

struct LinkState {
    NetInterfaces interfaces;
    ConnectionMode mode = ConnectionMode::Dhcp;
    size_t adapter = 0;
    EFI_HANDLE controller = nullptr;
    NetAddressRecord address{};
    PoolPtr<NetRoute> routes;  // of `address`
    NetRoute fixedRoute{};
    void* pppoe = nullptr;  // the session's context
    EFI_IPv4_ADDRESS pppoeAddress{}, pppoeDns{};
    void* http = nullptr;  // the HTTP client instance, once connected

    LinkState() = default;
    LinkState(const LinkState&) = delete;
    LinkState& operator=(const LinkState&) = delete;
    // The connection goes before the session that carries it.
    ~LinkState() {
        if (http != nullptr) interfaces.http->Disconnect(interfaces.http, http);
        if (interfaces.http != nullptr && interfaces.http->Instance == http) interfaces.http->Instance = nullptr;
        if (interfaces.download != nullptr && interfaces.download->Instance == http) {
            interfaces.download->Instance = nullptr;
        }
        if (pppoe != nullptr) interfaces.pppoe->PPPOE_Stop(interfaces.pppoe, pppoe);
    }
};

// The link outlives the pages: a second visit finds it up.
std::optional<LinkState>& Link() {
    static std::optional<LinkState> link;
    return link;
}

EFI_IPv4_ADDRESS ParseAddress(NetHttpProtocol* http, std::u16string_view text) {
    EFI_IPv4_ADDRESS address{};
    const std::u16string terminated(text);
    http->ParseIPv4Text(http, terminated.c_str(), &address);
    return address;
}

bool PrimaryServers() {
    const auto flag = ReadVariableAs<uint8_t>(kFtmActiveFlagName, kFtmActiveFlagGuid);
    return !flag || *flag == 1;
}

std::string DownloadHost() {
    return PrimaryServers() ? kPrimaryHost : kAlternativeHost;
}

// A lease on the first card that gets one, of the first two.
EFI_STATUS BringUpCable(LinkState& link) {
    NetCableProtocol* cable = link.interfaces.cable;
    const auto cards = ListDevices(cable, &NetCableProtocol::DeviceHandle);
    if (!cards) {
        NetDebugPrint(u"vorncable->DeviceHandle = %r\n", cards.Status());
        return cards.Status();
    }
    EFI_STATUS status = EFI_NOT_FOUND;
    for (size_t adapter = 0; adapter < std::min(cards->View().size(), kMaxAdapters); ++adapter) {
        link.address = {};
        status = cable->Start(cable, cards->View()[adapter], &link.address, nullptr);
        if (!EFI_ERROR(status)) {
            link.routes.reset(link.address.RouteTable);
            link.adapter = adapter;
            link.controller = cards->View()[adapter];
            return status;
        }
    }
    NetDebugPrint(u"vorncable->Start = %r\n", status);
    return status;
}

// The account and password as the session sends them: their low bytes, 32 characters at most.
void Narrow32(std::u16string_view text, char (&out)[41]) {
    const size_t length = std::min(text.size(), kLoginLimit);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i] & 0xFF);
    out[length] = '\0';
}

// A session on the first card that finds an access concentrator, of the first two.
EFI_STATUS BringUpPppoe(LinkState& link, const ConnectionRequest& request) {
    NetPppoeProtocol* pppoe = link.interfaces.pppoe;
    const auto cards = ListDevices(pppoe, &NetPppoeProtocol::DeviceHandle);
    if (!cards) {
        NetDebugPrint(u"vornpppoe->DeviceHandle = %r\n", cards.Status());
        return cards.Status();
    }
    PppoeConfigData config{};
    const ScopeExit forget([&config] { Wipe({reinterpret_cast<uint8_t*>(&config), sizeof config}); });
    Narrow32(request.account, config.Login_Name);
    Narrow32(request.password, config.Login_Password);
    EFI_STATUS status = EFI_NOT_FOUND;
    for (size_t adapter = 0; adapter < std::min(cards->View().size(), kMaxAdapters); ++adapter) {
        const EFI_HANDLE card = cards->View()[adapter];
        void* context = nullptr;
        status = pppoe->PPPOEInit(pppoe, card, &context, &config);
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"vornpppoe->PPPOEInit = %r\n", status);
            continue;
        }
        status = pppoe->Discovery(pppoe, context);
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"vornpppoe->Discovery = %r\n", status);
        } else {
            status = pppoe->Session(pppoe, context, &link.pppoeAddress, &link.pppoeDns);
            if (EFI_ERROR(status)) NetDebugPrint(u"vornpppoe->Session = %r\n", status);
        }
        if (!EFI_ERROR(status)) {
            link.pppoe = context;
            link.adapter = adapter;
            link.controller = card;
            return status;
        }
        // The card's session ends before the next card looks: two sessions would answer the same concentrator.
        pppoe->PPPOE_Stop(pppoe, context);
    }
    return status;
}

struct Endpoints {
    EFI_IPv4_ADDRESS station, subnetMask, dnsServer;
    NetAddressRecord* routes;
};

Endpoints EndpointsFor(LinkState& link, const ConnectionRequest& request, const EFI_IPv4_ADDRESS& fallback) {
    switch (link.mode) {
    case ConnectionMode::Pppoe: return {link.pppoeAddress, kHostMask, link.pppoeDns, nullptr};
    case ConnectionMode::FixedIp: {
        NetHttpProtocol* http = link.interfaces.http;
        link.fixedRoute = {.GatewayAddress = ParseAddress(http, request.addresses.gateway)};
        link.address = {.StationAddress = ParseAddress(http, request.addresses.station),
                        .SubnetMask = ParseAddress(http, request.addresses.subnetMask),
                        .RouteCount = 1,
                        .RouteTable = &link.fixedRoute};
        return {link.address.StationAddress, link.address.SubnetMask, ParseAddress(http, request.addresses.dnsServer),
                &link.address};
    }
    case ConnectionMode::Dhcp: break;
    }
    return {link.address.StationAddress, link.address.SubnetMask, fallback, &link.address};
}

// Asks the server, and the fallback in its place after a time-out, twice at most.
EFI_STATUS LookUpHost(LinkState& link, const Endpoints& endpoints, const EFI_IPv4_ADDRESS& fallback) {
    NetDnsProtocol* dns = link.interfaces.dns;
    const auto handles = ListDevices(dns, &NetDnsProtocol::DNSDeviceHandle);
    if (!handles) {
        NetDebugPrint(u"vorndns->DNSDeviceHandle = %r\n", handles.Status());
        return handles.Status();
    }
    const EFI_HANDLE controller = handles->Pick(link.controller, link.adapter);
    NetSharedAddresses& shared = SharedNetAddresses();
    shared.DnsServerAddress = endpoints.dnsServer;
    shared.DnsStationAddress = endpoints.station;
    const std::string host = DownloadHost();
    for (unsigned retries = 0;; ++retries) {
        void* client = nullptr;
        if (const EFI_STATUS status = dns->DNSInit(dns, &client, endpoints.subnetMask); EFI_ERROR(status)) {
            NetDebugPrint(u"vorndns->DNSInit = %r\n", status);
            return status;
        }
        if (const EFI_STATUS status = dns->DNSConnect(dns, controller, endpoints.routes, client); EFI_ERROR(status)) {
            NetDebugPrint(u"vorndns->DNSConnect = %r\n", status);
            return status;
        }
        EFI_STATUS status = dns->GetIPbyName(dns, client, host.c_str());
        if (status == EFI_TIMEOUT && retries < kDnsRetries) {
            shared.DnsServerAddress = fallback;
            continue;
        }
        if (status != EFI_SUCCESS) {
            if (!EFI_ERROR(status)) status = EFI_NOT_FOUND;  // an answer without an address
            NetDebugPrint(u"vorndns->GetIPbyName = %r\n", status);
        }
        return status;
    }
}

EFI_STATUS ConnectServer(LinkState& link, const Endpoints& endpoints) {
    NetHttpProtocol* http = link.interfaces.http;
    const auto handles = ListDevices(http, &NetHttpProtocol::DeviceHandle);
    if (!handles) {
        NetDebugPrint(u"vornhttp->DeviceHandle = %r\n", handles.Status());
        return handles.Status();
    }
    void* client = nullptr;
    if (const EFI_STATUS status = http->HTTPInit(http, &client, endpoints.station, endpoints.subnetMask);
        EFI_ERROR(status)) {
        NetDebugPrint(u"vornhttp->HTTPInit = %r\n", status);
        return status;
    }
    const EFI_STATUS status =
        http->HTTPConnect(http, handles->Pick(link.controller, link.adapter), endpoints.routes, client);
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"vornhttp->HTTPConnect = %r\n", status);
        http->Disconnect(http, client);
        return status;
    }
    link.http = http->Instance = link.interfaces.download->Instance = client;
    return EFI_SUCCESS;
}

// Looks the host up and connects to it, over the card that the link came up on.
EFI_STATUS ReachServer(LinkState& link, const ConnectionRequest& request) {
    const EFI_IPv4_ADDRESS fallback = ParseAddress(link.interfaces.http, Widen(kFallbackDnsServer));
    const Endpoints endpoints = EndpointsFor(link, request, fallback);
    RETURN_IF_ERROR(LookUpHost(link, endpoints, fallback));
    return ConnectServer(link, endpoints);
}

// Fixed addresses go on the first card that has them configured, and then on the second.
EFI_STATUS ConnectFixed(const NetInterfaces& interfaces, const ConnectionRequest& request,
                        const std::vector<EFI_HANDLE>& cards) {
    EFI_STATUS status = EFI_NOT_FOUND;
    for (size_t adapter = 0; adapter < std::min<size_t>(cards.size(), kMaxAdapters); ++adapter) {
        LinkState& link = Link().emplace();
        link.interfaces = interfaces;
        link.mode = ConnectionMode::FixedIp;
        link.adapter = adapter;
        link.controller = cards[adapter];
        status = ReachServer(link, request);
        if (!EFI_ERROR(status)) return status;
        Link().reset();
    }
    return status;
}

}  // namespace

EFI_STATUS ConnectNetwork(const ConnectionRequest& request) {
    auto interfaces = InstallNetworkInterfaces();
    if (!interfaces) {
        NetDebugPrint(u"InstallNetworkInterfaces = %r\n", interfaces.Status());
        return interfaces.Status();
    }
    if (request.mode == ConnectionMode::FixedIp) {
        const std::vector<EFI_HANDLE> cards = Ip4ConfigHandles();
        if (cards.empty()) {
            NetDebugPrint(u"Locate Handle Buffer support Ip4 Config = %r\n", EFI_NOT_FOUND);
            return EFI_NOT_FOUND;
        }
        CloseNetwork();
        return ConnectFixed(*interfaces, request, cards);
    }
    CloseNetwork();
    LinkState& link = Link().emplace();
    link.interfaces = *interfaces;
    link.mode = request.mode;
    EFI_STATUS status = request.mode == ConnectionMode::Pppoe ? BringUpPppoe(link, request) : BringUpCable(link);
    if (!EFI_ERROR(status)) status = ReachServer(link, request);
    if (EFI_ERROR(status)) CloseNetwork();
    return status;
}

bool FixedAddressCardPresent() {
    return !Ip4ConfigHandles().empty();
}

bool IsNetworkConnected() {
    return Link().has_value() && Link()->http != nullptr;
}

void CloseNetwork() {
    Link().reset();
}

Result<FirmwareOffer> FetchFirmwareOffer() {
    if (!IsNetworkConnected()) return Error(EFI_NOT_STARTED);
    NetHttpProtocol* http = Link()->interfaces.http;
    const std::string path = std::string(kIndexFolder) +
                             (PrimaryServers() ? kPrimaryIndexFolder : kAlternativeIndexFolder) + kBoardModel +
                             kIndexSuffix;
    const EFI_STATUS status = http->GET_Idx(http, Link()->http, DownloadHost().c_str(), path.c_str());
    NetDebugPrint(u"GET_Idx Status = %r\n", status);
    if (EFI_ERROR(status)) return Error(status);
    const auto newest = NewestRelease(static_cast<const NetHttpInstance*>(Link()->http)->index);
    // The server answered and lists nothing for this board: there is nothing newer than what runs.
    if (!newest) return FirmwareOffer{.version = kNoReleaseVersion};
    std::string path8 = Narrow(newest->ROMPath + u"/" + newest->Name);
    for (char& c : path8) {
        if (c == '\\') c = '/';
    }
    return FirmwareOffer{.version = newest->Version, .name = newest->Name, .path = std::move(path8)};
}

uint64_t RunningFirmwareVersion() {
    uint64_t version = 0;
    for (const char digit : RunningVersion()) version = version * 10 + static_cast<unsigned>(digit - '0');
    return version;
}

Result<Buffer> DownloadFirmware(const FirmwareOffer& offer, const std::function<void()>& onProgress) {
    if (!IsNetworkConnected()) return Error(EFI_NOT_STARTED);
    NetDownloadProtocol* download = Link()->interfaces.download;
    auto* client = static_cast<NetHttpInstance*>(Link()->http);
    client->progressChanged = onProgress;
    const ScopeExit forget([client] { client->progressChanged = nullptr; });
    void* image = nullptr;
    uint64_t size = 0;
    const EFI_STATUS status = download->Download_File(download, &Link()->http, DownloadHost().c_str(),
                                                      offer.path.c_str(), 1, 1, &image, &size);
    const PoolPtr<uint8_t> owned(static_cast<uint8_t*>(image));
    if (EFI_ERROR(status) || image == nullptr) return Error(EFI_ERROR(status) ? status : EFI_NOT_FOUND);
    return Buffer::CopyOf(Bytes(owned.get(), size));
}

unsigned DownloadPercentage() {
    if (!IsNetworkConnected()) return 0;
    NetDownloadProtocol* download = Link()->interfaces.download;
    uint64_t expected = 0, received = 0;
    download->GetDownloadProgress(download, &expected, &received);
    return expected == 0 ? 0 : static_cast<unsigned>(std::min(received, expected) * 100 / expected);
}

}  // namespace foyer
