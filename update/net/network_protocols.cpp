// The five interfaces, whose members hand each call to the client's own functions. Instances are opaque to the
// caller: it gets them from an Init member, and gives them back to the others.
#include <cstring>
#include <memory>

#include "base/protocol.h"
#include "base/text.h"
#include "foyer/network_interfaces.h"
#include "uefi/dhcp4.h"
#include "uefi/managed_network.h"
#include "uefi/tcp4.h"
#include "uefi/udp4.h"
#include "update/net/dns_client.h"
#include "update/net/download.h"
#include "update/net/download_index.h"
#include "update/net/http_client.h"
#include "update/net/net_debug.h"
#include "update/net/network_interfaces.h"
#include "update/net/pppoe_session.h"

namespace foyer {
namespace {

constexpr uint32_t kOpenByDriver = 0x10;
constexpr char kIndexHost[] = FOYER_DOWNLOAD_HOST;

NetSharedAddresses shared;

template <typename Allocation>
EFI_STATUS PoolCopy(const void* bytes, size_t size, Allocation** out) {
    void* block = nullptr;
    RETURN_IF_ERROR(BootServices().AllocatePool(EfiBootServicesData, size == 0 ? 1 : size, &block));
    if (size != 0) std::memcpy(block, bytes, size);
    *out = static_cast<Allocation*>(block);
    return EFI_SUCCESS;
}

EFI_STATUS HandleList(const EFI_GUID& guid, size_t* count, EFI_HANDLE** handles, const char16_t* failure) {
    if (count == nullptr || handles == nullptr) return EFI_INVALID_PARAMETER;
    const EFI_STATUS status = BootServices().LocateHandleBuffer(ByProtocol, &guid, nullptr, count, handles);
    if (EFI_ERROR(status)) NetDebugPrint(failure, status);
    return status;
}

AddressRecord FromRecord(const NetAddressRecord& record) {
    AddressRecord routes{.StationAddress = record.StationAddress, .SubnetMask = record.SubnetMask};
    for (uint32_t i = 0; record.RouteTable != nullptr && i < record.RouteCount; ++i) {
        const NetRoute& route = record.RouteTable[i];
        routes.RouteTable.push_back({route.SubnetAddress, route.SubnetMask, route.GatewayAddress});
    }
    return routes;
}

// Cable.

EFI_STATUS EFIAPI CableDeviceHandle(NetCableProtocol*, size_t* count, EFI_HANDLE** handles) {
    return HandleList(EFI_DHCP4_SERVICE_BINDING_PROTOCOL_GUID, count, handles,
                      u"Locate Handle Buffer support Ip4 Config2 = %r\n");
}

EFI_STATUS EFIAPI CableStart(NetCableProtocol* self, EFI_HANDLE controller, NetAddressRecord* record, void*) {
    if (self == nullptr || controller == nullptr || record == nullptr) {
        NetDebugPrint(u"Cable_Init invalid parameters!\n");
        return EFI_INVALID_PARAMETER;
    }
    AddressRecord lease;
    RETURN_IF_ERROR(Cable_Init(controller, lease));
    std::vector<NetRoute> routes;
    for (const Ipv4Route& route : lease.RouteTable) routes.push_back({route.subnet, route.mask, route.gateway});
    NetRoute* table = nullptr;
    RETURN_IF_ERROR(PoolCopy(routes.data(), routes.size() * sizeof(NetRoute), &table));
    *record = {lease.StationAddress, lease.SubnetMask, static_cast<uint32_t>(routes.size()), table};
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CableStop(NetCableProtocol*) {
    return EFI_SUCCESS;
}

// PPPoE: the context is a PppoeSession.

EFI_STATUS EFIAPI PppoeDeviceHandle(NetPppoeProtocol*, size_t* count, EFI_HANDLE** handles) {
    return HandleList(EFI_MANAGED_NETWORK_SERVICE_BINDING_PROTOCOL_GUID, count, handles,
                      u"Error: Locate Handle Buffer = %r\n");
}

constexpr uint16_t kLcpRequestLength = 14;  // MRU and magic number

EFI_STATUS EFIAPI PppoeInit(NetPppoeProtocol*, EFI_HANDLE controller, void** context, PppoeConfigData* config) {
    if (controller == nullptr) return EFI_ABORTED;
    if (context == nullptr || config == nullptr) return EFI_INVALID_PARAMETER;
    const size_t nameLength = strnlen(config->Login_Name, kMaxPppCredential);
    const size_t passwordLength = strnlen(config->Login_Password, kMaxPppCredential);
    PppCredentials credentials{
        .name = std::string(config->Login_Name, nameLength),
        .password = SecretBytes(config->Login_Password, config->Login_Password + passwordLength)};
    auto session = std::make_unique<PppoeSession>(controller, std::move(credentials));
    RETURN_IF_ERROR(session->Init());
    config->ServiceName = reinterpret_cast<uint8_t*>(const_cast<char*>(kPppoeServiceName));
    config->ServiceNameLength = sizeof kPppoeServiceName - 1;
    config->LcpRequestLength = kLcpRequestLength;
    config->Mru = kPppoeMru;
    config->AccmEnabled = 0;
    config->MruEnabled = 1;
    config->LoginLength = static_cast<uint8_t>(nameLength);
    config->PasswordLength = static_cast<uint8_t>(passwordLength);
    *context = session.release();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PppoeDiscovery(NetPppoeProtocol*, void* context) {
    return context == nullptr ? EFI_INVALID_PARAMETER : static_cast<PppoeSession*>(context)->Discovery();
}

EFI_STATUS EFIAPI PppoeSessionPhase(NetPppoeProtocol*, void* context, EFI_IPv4_ADDRESS* address,
                                    EFI_IPv4_ADDRESS* dnsServer) {
    if (context == nullptr || address == nullptr || dnsServer == nullptr) return EFI_INVALID_PARAMETER;
    auto& session = *static_cast<PppoeSession*>(context);
    RETURN_IF_ERROR(session.Session());
    *address = session.Address();
    *dnsServer = session.DnsServer();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PppoeStop(NetPppoeProtocol*, void* context) {
    if (context == nullptr) return EFI_SUCCESS;
    std::unique_ptr<PppoeSession> session(static_cast<PppoeSession*>(context));
    return session->Stop();
}

// DNS.

// The lookup and the transfer both route by the lease's table when the caller hands one over.
template <typename Client>
void TakeRoutes(Client& client, const NetAddressRecord* record) {
    if (record == nullptr) return;
    client.routes = FromRecord(*record);
    client.endpoint.routes = &client.routes;
}

struct DnsClient {
    DnsEndpoint endpoint;
    EFI_IPv4_ADDRESS server;
    AddressRecord routes;
    std::unique_ptr<DnsResolver> resolver;  // from DNSConnect
};

// What GetIPbyName gives for a reply without a usable address, as the interface promises.
constexpr EFI_STATUS kDnsNoAddress = 1;

EFI_STATUS EFIAPI DNSDeviceHandle(NetDnsProtocol*, size_t* count, EFI_HANDLE** handles) {
    return HandleList(EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID, count, handles, u"DNS : Locate Handle Buffer = %r\n");
}

// One resolver at a time: a new DNSInit closes the last one's UDP4 child.
EFI_STATUS EFIAPI DNSInit(NetDnsProtocol*, void** client, EFI_IPv4_ADDRESS subnetMask) {
    NetDebugPrint(u"DNS Init Start\n");
    if (client == nullptr) return EFI_INVALID_PARAMETER;
    static DnsClient resolver;
    resolver = {.endpoint = {shared.DnsStationAddress, subnetMask},
                .server = shared.DnsServerAddress,
                .routes = {},
                .resolver = nullptr};
    *client = &resolver;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNSConnect(NetDnsProtocol*, EFI_HANDLE controller, NetAddressRecord* record, void* client) {
    NetDebugPrint(u"DNS Connect start\n");
    if (controller == nullptr) return EFI_ABORTED;
    if (client == nullptr) return EFI_INVALID_PARAMETER;
    auto& dns = *static_cast<DnsClient*>(client);
    NetDebugPrint(u"Open UDP4 Protocol\n");
    NetDebugPrint(u"DeviceHandle=%x\n", controller);
    dns.resolver.reset();
    TakeRoutes(dns, record);
    auto resolver = DnsResolver::DNSConnect(controller, dns.endpoint, dns.server);
    RETURN_IF_ERROR(resolver.Status());
    dns.resolver = std::move(*resolver);
    return EFI_SUCCESS;
}

EFI_STATUS Lookup(void* client, std::string_view host, std::u16string_view label) {
    if (client == nullptr) return EFI_INVALID_PARAMETER;
    auto& dns = *static_cast<DnsClient*>(client);
    if (!dns.resolver) return EFI_NOT_STARTED;
    const auto address = dns.resolver->DNS_GetIPbyName(host, label);
    if (!address) return dns.resolver->ReplyUnusable() ? kDnsNoAddress : address.Status();
    shared.ServerAddress = *address;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNS_GetIPbyName(NetDnsProtocol*, void* client, const char* host) {
    if (host == nullptr) return EFI_INVALID_PARAMETER;
    return Lookup(client, host, u"DNS_GetIPbyName TransactionID = %X\n");
}

EFI_STATUS EFIAPI DNS_GetIdxIPbyName(NetDnsProtocol*, void* client) {
    return Lookup(client, kIndexHost, u"DNS_GetIdxIPbyName TransactionID = %X\n");
}

// HTTP and the download share one client.

struct HttpClient : NetHttpInstance {
    HttpEndpoint endpoint;
    AddressRecord routes;
    std::unique_ptr<HttpConnection> connection;
    DownloadProgress progress;
};

HttpClient& ClientOf(void* client) {
    return static_cast<HttpClient&>(*static_cast<NetHttpInstance*>(client));
}

EFI_STATUS EFIAPI HttpDeviceHandle(NetHttpProtocol*, size_t* count, EFI_HANDLE** handles) {
    return HandleList(EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID, count, handles, u"Locate Handle Buffer = %r\n");
}

EFI_STATUS EFIAPI HttpParseAddress(NetHttpProtocol*, const char16_t* text, EFI_IPv4_ADDRESS* address) {
    if (text != nullptr && address != nullptr) ParseIPv4Text(text, *address);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPInit(NetHttpProtocol*, void** client, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS mask) {
    NetDebugPrint(u"HTTP Init Start\n");
    if (client == nullptr) return EFI_INVALID_PARAMETER;
    auto* http = new HttpClient;
    http->endpoint = {.station = station, .subnetMask = mask};
    *client = static_cast<NetHttpInstance*>(http);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HTTPConnect(NetHttpProtocol*, EFI_HANDLE controller, NetAddressRecord* record, void* client) {
    NetDebugPrint(u"HTTP Connect\n");
    if (controller == nullptr) return EFI_ABORTED;
    if (client == nullptr) return EFI_INVALID_PARAMETER;
    auto& http = ClientOf(client);
    NetDebugPrint(u"Open Protocol\n");
    NetDebugPrint(u"DeviceHandle=%x\n", controller);
    TakeRoutes(http, record);
    http.endpoint.server = shared.ServerAddress;
    // In a PPPoE session, the connection lasts no longer than the session that carries it.
    if (const auto* session = LocateProtocol<VornPppoeData>(); record == nullptr && session && session->active) {
        http.endpoint.linkUp = [session] { return session->active != 0; };
    }
    auto connection = HttpConnection::Open(controller, http.endpoint);
    RETURN_IF_ERROR(connection.Status());
    http.connection = std::move(*connection);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GET_Idx(NetHttpProtocol*, void* client, const char* host, const char* path) {
    if (client == nullptr || host == nullptr || path == nullptr) return EFI_INVALID_PARAMETER;
    auto& http = ClientOf(client);
    if (!http.connection) return EFI_NOT_STARTED;
    const EFI_STATUS sent = http.connection->HTTP_GET(host, path);
    NetDebugPrint(u"GET_Idx Status = %r\n", sent);
    if (EFI_ERROR(sent)) {
        NetDebugPrint(u"HTTP_GET cmd fail\n");
        return sent;
    }
    const auto body = http.connection->HTTP_RecieveFile();
    NetDebugPrint(u"HTTP_RecieveFile end, Status = %r\n", body.Status());
    NetDebugPrint(u"contentBufferSize = %d\n", body ? body->size() : 0);
    RETURN_IF_ERROR(body.Status());
    NetDebugLog log;
    http.index = AnalyzeIdx(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()), &log);
    NetDebugFlush(log);
    // An index without a release offers a version below any that runs, with nothing to fetch.
    const DownloadIndexRecord newest =
        NewestRelease(http.index).value_or(DownloadIndexRecord{.Version = kNoReleaseVersion});
    NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Module_name = %s\n", u"");  // the index names no module
    NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest.Version);
    NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", newest.ROMPath);
    NetDebugPrint(u"Final (HTTPptr->IdexDataptr)->Name = %s\n", newest.Name);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HttpDisconnect(NetHttpProtocol*, void* client) {
    if (client == nullptr) return EFI_SUCCESS;
    HttpClient* http = &ClientOf(client);
    const EFI_STATUS status = http->connection ? http->connection->Disconnect() : EFI_SUCCESS;
    delete http;
    return status;
}

EFI_STATUS EFIAPI DownloadFile(NetDownloadProtocol*, void** client, const char* host, const char* path, uint8_t unzip,
                               uint8_t copyToUsb, void** image, uint64_t* imageSize) {
    NetDebugPrint(u"Download_File\n");
    if (path == nullptr) return EFI_INVALID_PARAMETER;
    if (client == nullptr || *client == nullptr || host == nullptr) return EFI_NOT_STARTED;
    auto& http = ClientOf(*client);
    if (!http.connection) return EFI_NOT_STARTED;
    http.progress.received = http.progress.expected = 0;
    http.progress.changed = http.progressChanged;
    const auto file =
        Download_File(*http.connection, host, path, {.unzip = unzip != 0, .copyToUsb = copyToUsb != 0}, &http.progress);
    RETURN_IF_ERROR(file.Status());
    if (unzip != 0 && image != nullptr && imageSize != nullptr) {
        RETURN_IF_ERROR(PoolCopy(file->data.data(), file->data.size(), image));
        *imageSize = file->data.size();
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDownloadProgress(NetDownloadProtocol* self, uint64_t* expected, uint64_t* received) {
    const HttpClient* http = self != nullptr && self->Instance != nullptr ? &ClientOf(self->Instance) : nullptr;
    if (expected != nullptr) *expected = http != nullptr ? http->progress.expected.load() : 0;
    if (received != nullptr) *received = http != nullptr ? http->progress.received.load() : 0;
    return EFI_SUCCESS;
}

struct Interfaces {
    NetDnsProtocol dns{nullptr, nullptr, DNSDeviceHandle, DNSInit, DNSConnect, DNS_GetIPbyName, DNS_GetIdxIPbyName};
    NetHttpProtocol http{nullptr,     nullptr, nullptr, HttpDeviceHandle, HttpParseAddress,    HTTPInit,
                         HTTPConnect, GET_Idx, nullptr, HttpDisconnect,   DownloadedFileName()};
    NetPppoeProtocol pppoe{nullptr,        nullptr,           PppoeDeviceHandle, PppoeInit,
                           PppoeDiscovery, PppoeSessionPhase, PppoeStop};
    NetCableProtocol cable{nullptr, CableDeviceHandle, CableStart, CableStop};
    NetDownloadProtocol download{nullptr, DownloadFile, GetDownloadProgress};
    EFI_HANDLE handle = nullptr;
};

Interfaces& Installed() {
    static Interfaces interfaces;
    return interfaces;
}

}  // namespace

NetSharedAddresses& SharedNetAddresses() {
    return shared;
}

Result<NetInterfaces> InstallNetworkInterfaces() {
    Interfaces& interfaces = Installed();
    if (interfaces.handle == nullptr || !HandleHasProtocol(interfaces.handle, NetDnsProtocol::kGuid)) {
        // The first makes the handle; all five go on it.
        interfaces.handle = nullptr;
        RETURN_IF_ERROR(InstallProtocol(interfaces.handle, interfaces.dns));
        RETURN_IF_ERROR(InstallProtocol(interfaces.handle, interfaces.http));
        RETURN_IF_ERROR(InstallProtocol(interfaces.handle, interfaces.pppoe));
        RETURN_IF_ERROR(InstallProtocol(interfaces.handle, interfaces.cable));
        RETURN_IF_ERROR(InstallProtocol(interfaces.handle, interfaces.download));
    }
    const EFI_HANDLE image = ImageHandle();
    interfaces.cable.ImageHandle = interfaces.pppoe.ImageHandle = interfaces.dns.ImageHandle = image;
    interfaces.http.ImageHandle = image;
    interfaces.pppoe.InterfaceHandle = interfaces.dns.InterfaceHandle = interfaces.http.InterfaceHandle =
        interfaces.handle;
    // Opened by the driver itself, so that the platform sees who uses them.
    NetInterfaces opened;
    const auto open = [&](const EFI_GUID& guid, auto*& interface) {
        void* found = nullptr;
        EFI_STATUS status =
            BootServices().OpenProtocol(interfaces.handle, &guid, &found, image, interfaces.handle, kOpenByDriver);
        if (status == EFI_ALREADY_STARTED) {  // opened by an earlier call: the record is the one installed now
            status = BootServices().HandleProtocol(interfaces.handle, &guid, &found);
        }
        interface = static_cast<std::remove_reference_t<decltype(interface)>>(found);
        return status;
    };
    RETURN_IF_ERROR(open(NetCableProtocol::kGuid, opened.cable));
    RETURN_IF_ERROR(open(NetPppoeProtocol::kGuid, opened.pppoe));
    RETURN_IF_ERROR(open(NetDnsProtocol::kGuid, opened.dns));
    RETURN_IF_ERROR(open(NetHttpProtocol::kGuid, opened.http));
    RETURN_IF_ERROR(open(NetDownloadProtocol::kGuid, opened.download));
    return opened;
}

EFI_HANDLE NetworkInterfaceHandle() {
    return Installed().handle;
}

}  // namespace foyer
