#include "update/net/internet_link.h"

#include <memory>
#include <optional>

#include "base/protocol.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "base/variable.h"
#include "foyer/network_variables.h"
#include "update/net/dns_client.h"
#include "update/net/download.h"
#include "update/net/download_index.h"
#include "update/net/net_debug.h"
#include "update/net/network_interfaces.h"
#include "update/net/pppoe_link.h"

namespace foyer {
namespace {

// Build settings: the download hosts, the resolver that DHCP mode asks and that stands in for a silent one, and the
// running firmware's version.
constexpr char kPrimaryHost[] = FOYER_DOWNLOAD_HOST;
constexpr char kAlternativeHost[] = FOYER_ALTERNATIVE_HOST;
constexpr char kFallbackDnsServer[] = FOYER_FALLBACK_DNS;
constexpr char kRunningVersion[] = FOYER_VERSION_MAJOR FOYER_VERSION_MINOR;

constexpr char kIndexFolder[] = "/pub/VORN/mb/idx";
constexpr char kPrimaryIndexFolder[] = "/AM4/private/";
constexpr char kAlternativeIndexFolder[] = "/Z2/";
constexpr char kBoardModel[] = "KRG-M100-BASE-SERIES";
constexpr char kIndexSuffix[] = ".idx";

constexpr EFI_IPv4_ADDRESS kHostMask = {{255, 255, 255, 255}};

struct LinkState {
    ConnectionMode mode = ConnectionMode::Dhcp;
    EFI_HANDLE controller = nullptr;
    AddressRecord address{};
    std::unique_ptr<PppoeLink> pppoe;
    std::unique_ptr<HttpConnection> http;
    DownloadProgress progress;
};

// The link outlives the pages: a second visit finds it up.
std::optional<LinkState>& Link() {
    static std::optional<LinkState> link;
    return link;
}

EFI_IPv4_ADDRESS ParseAddressSetting(std::string_view text) {
    EFI_IPv4_ADDRESS address{};
    ParseIPv4Text(Widen(text), address);
    return address;
}

bool PrimaryServers() {
    const auto flag = ReadVariableAs<uint8_t>(kFtmActiveFlagName, kFtmActiveFlagGuid);
    return !flag || *flag == 1;
}

std::string_view DownloadHost() {
    return PrimaryServers() ? kPrimaryHost : kAlternativeHost;
}

// A lease on the first card that gets one, of the first two.
EFI_STATUS BringUpCable(LinkState& link) {
    const std::vector<EFI_HANDLE> cards = CableDeviceHandle();
    if (cards.empty()) {
        NetDebugPrint(u"vorncable->DeviceHandle = %r\n", EFI_NOT_FOUND);
        return EFI_NOT_FOUND;
    }
    EFI_STATUS status = EFI_NOT_FOUND;
    for (size_t adapter = 0; adapter < std::min<size_t>(cards.size(), kMaxAdapters); ++adapter) {
        status = Cable_Init(cards[adapter], link.address);
        if (!EFI_ERROR(status)) {
            link.controller = cards[adapter];
            return status;
        }
    }
    NetDebugPrint(u"vorncable->Start = %r\n", status);
    return status;
}

struct Endpoints {
    DnsEndpoint dns;
    EFI_IPv4_ADDRESS dnsServer;
};

Endpoints EndpointsFor(const LinkState& link, const ConnectionRequest& request) {
    const EFI_IPv4_ADDRESS fallback = ParseAddressSetting(kFallbackDnsServer);
    switch (link.mode) {
    case ConnectionMode::Pppoe: return {{link.pppoe->Address(), kHostMask, nullptr}, link.pppoe->DnsServer()};
    case ConnectionMode::FixedIp:
        return {{request.addresses.station, request.addresses.subnetMask, &link.address}, request.addresses.dnsServer};
    case ConnectionMode::Dhcp: break;
    }
    return {{link.address.StationAddress, link.address.SubnetMask, &link.address}, fallback};
}

// Looks the host up and connects to it, over the card that the link came up on.
EFI_STATUS ReachServer(LinkState& link, const ConnectionRequest& request) {
    const Endpoints endpoints = EndpointsFor(link, request);
    const auto server = ResolveHost(link.controller, endpoints.dns, endpoints.dnsServer,
                                    ParseAddressSetting(kFallbackDnsServer), DownloadHost());
    if (!server) {
        NetDebugPrint(u"vorndns->GetIPbyName = %r\n", server.Status());
        return server.Status();
    }
    const HttpEndpoint http{.station = endpoints.dns.station,
                            .subnetMask = endpoints.dns.subnetMask,
                            .routes = endpoints.dns.routes,
                            .server = *server};
    auto connection = HttpConnection::Open(link.controller, http);
    if (!connection) {
        NetDebugPrint(u"vornhttp->HTTPConnect = %r\n", connection.Status());
        return connection.Status();
    }
    link.http = std::move(*connection);
    return EFI_SUCCESS;
}

EFI_STATUS ConnectOn(LinkState& link, const ConnectionRequest& request) {
    switch (request.mode) {
    case ConnectionMode::Dhcp: return BringUpCable(link);
    case ConnectionMode::Pppoe: {
        auto pppoe = OpenPppoeLink(request.account, request.password);
        if (!pppoe) return pppoe.Status();
        link.pppoe = std::move(*pppoe);
        link.controller = link.pppoe->Controller();
        return EFI_SUCCESS;
    }
    case ConnectionMode::FixedIp: break;
    }
    link.address = {.StationAddress = request.addresses.station,
                    .SubnetMask = request.addresses.subnetMask,
                    .RouteTable = {{.subnet = {}, .mask = {}, .gateway = request.addresses.gateway}}};
    return EFI_SUCCESS;
}

// Fixed addresses go on the first card that has them configured, and then on the second.
EFI_STATUS ConnectFixed(const ConnectionRequest& request) {
    const std::vector<EFI_HANDLE> cards = Ip4ConfigHandles();
    if (cards.empty()) {
        NetDebugPrint(u"Locate Handle Buffer support Ip4 Config = %r\n", EFI_NOT_FOUND);
        return EFI_NOT_FOUND;
    }
    EFI_STATUS status = EFI_NOT_FOUND;
    for (size_t adapter = 0; adapter < std::min<size_t>(cards.size(), kMaxAdapters); ++adapter) {
        LinkState& link = Link().emplace();
        link.mode = ConnectionMode::FixedIp;
        link.controller = cards[adapter];
        ConnectOn(link, request);
        status = ReachServer(link, request);
        if (!EFI_ERROR(status)) return status;
        Link().reset();
    }
    return status;
}

}  // namespace

EFI_STATUS ConnectNetwork(const ConnectionRequest& request) {
    CloseNetwork();
    if (const EFI_STATUS status = InstallNetworkInterfaces(); EFI_ERROR(status)) {
        NetDebugPrint(u"InstallNetworkInterfaces = %r\n", status);
    }
    if (request.mode == ConnectionMode::FixedIp) return ConnectFixed(request);
    LinkState& link = Link().emplace();
    link.mode = request.mode;
    EFI_STATUS status = ConnectOn(link, request);
    if (!EFI_ERROR(status)) status = ReachServer(link, request);
    if (EFI_ERROR(status)) CloseNetwork();
    return status;
}

bool IsNetworkConnected() {
    return Link().has_value() && Link()->http != nullptr;
}

void CloseNetwork() {
    // The connection goes before the session that carries it.
    if (Link()) Link()->http.reset();
    Link().reset();
}

Result<FirmwareOffer> FetchFirmwareOffer() {
    if (!IsNetworkConnected()) return Error(EFI_NOT_STARTED);
    const std::string path = std::string(kIndexFolder) +
                             (PrimaryServers() ? kPrimaryIndexFolder : kAlternativeIndexFolder) + kBoardModel +
                             kIndexSuffix;
    const auto index = Link()->http->Get(DownloadHost(), path);
    NetDebugPrint(u"GET_Idx Status = %r\n", index.Status());
    if (!index) return Error(index.Status());
    const auto newest =
        NewestRelease(AnalyzeIdx(std::string_view(reinterpret_cast<const char*>(index->data()), index->size())));
    // An index that names no release is as good as none: the server has nothing to offer.
    if (!newest) return Error(EFI_NOT_FOUND);
    NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest->Version);
    std::string path8 = Narrow(newest->ROMPath + u"/" + newest->Name);
    for (char& c : path8) {
        if (c == '\\') c = '/';
    }
    return FirmwareOffer{.version = newest->Version, .name = newest->Name, .path = std::move(path8)};
}

uint64_t RunningFirmwareVersion() {
    uint64_t version = 0;
    for (const char digit : std::string_view(kRunningVersion))
        version = version * 10 + static_cast<unsigned>(digit - '0');
    return version;
}

Result<Buffer> DownloadFirmware(const FirmwareOffer& offer, const std::function<void()>& onProgress) {
    if (!IsNetworkConnected()) return Error(EFI_NOT_STARTED);
    NetDebugPrint(u"Download_File\n");
    DownloadProgress& progress = Link()->progress;
    progress.changed = onProgress;
    const ScopeExit forget([&progress] { progress.changed = nullptr; });
    auto entry = Download_File(*Link()->http, DownloadHost(), offer.path, &progress);
    if (!entry) {
        NetDebugPrint(u"File Unzip fail, Status = %r\n", entry.Status());
        return Error(entry.Status());
    }
    return std::move(entry->data);
}

unsigned DownloadPercentage() {
    if (!Link()) return 0;
    const uint64_t expected = Link()->progress.expected, received = Link()->progress.received;
    return expected == 0 ? 0 : static_cast<unsigned>(std::min<uint64_t>(received, expected) * 100 / expected);
}

}  // namespace foyer
