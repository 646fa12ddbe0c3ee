#include "update/net/dns_client.h"

#include <vector>

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/runtime_services.h"
#include "uefi/udp4.h"
#include "update/net/dns_message.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kDnsWait = 10s;
constexpr uint8_t kTimeToLive = 64;
constexpr size_t kMaxDnsReply = 512;

bool IsZero(const EFI_IPv4_ADDRESS& address) {
    return address == EFI_IPv4_ADDRESS{};
}

// Polls until the token's event has fired, or the wait is over.
EFI_STATUS Await(EFI_UDP4_PROTOCOL& udp, const bool& done) {
    auto timer = Event::Timer();
    RETURN_IF_ERROR(timer.Status());
    RETURN_IF_ERROR(timer->StartOnce(kDnsWait));
    while (!done) {
        if (timer->Check()) return EFI_TIMEOUT;
        udp.Poll(&udp);
    }
    return EFI_SUCCESS;
}

EFI_STATUS Configure(EFI_UDP4_PROTOCOL& udp, const DnsEndpoint& endpoint, const EFI_IPv4_ADDRESS& server) {
    EFI_UDP4_CONFIG_DATA config{.AcceptBroadcast = true,
                                .AllowDuplicatePort = true,
                                .TimeToLive = kTimeToLive,
                                .StationAddress = endpoint.station,
                                .SubnetMask = endpoint.subnetMask,
                                .RemoteAddress = server,
                                .RemotePort = kDnsPort};
    RETURN_IF_ERROR(udp.Configure(&udp, &config));
    if (endpoint.routes == nullptr) return EFI_SUCCESS;
    for (Ipv4Route route : endpoint.routes->RouteTable) {
        if (IsZero(route.gateway)) continue;
        RETURN_IF_ERROR(udp.Routes(&udp, false, &route.subnet, &route.mask, &route.gateway));
    }
    return EFI_SUCCESS;
}

Result<std::vector<uint8_t>> Exchange(EFI_UDP4_PROTOCOL& udp, std::vector<uint8_t>& query) {
    bool sent = false, received = false;
    auto sentEvent = Event::OnSignal([&sent] { sent = true; });
    auto receivedEvent = Event::OnSignal([&received] { received = true; });
    RETURN_IF_ERROR(sentEvent.Status());
    RETURN_IF_ERROR(receivedEvent.Status());

    EFI_UDP4_TRANSMIT_DATA transmit{.DataLength = static_cast<uint32_t>(query.size()), .FragmentCount = 1};
    transmit.FragmentTable[0] = {static_cast<uint32_t>(query.size()), query.data()};
    EFI_UDP4_COMPLETION_TOKEN sending{.Event = sentEvent->Get(), .Status = EFI_NOT_READY};
    sending.Packet.TxData = &transmit;
    EFI_UDP4_COMPLETION_TOKEN receiving{.Event = receivedEvent->Get(), .Status = EFI_NOT_READY};
    // Arm the receive first, so that a quick answer is not missed.
    RETURN_IF_ERROR(udp.Receive(&udp, &receiving));
    const ScopeExit cancel([&] {
        if (!received) udp.Cancel(&udp, &receiving);
        if (!sent) udp.Cancel(&udp, &sending);
    });
    RETURN_IF_ERROR(udp.Transmit(&udp, &sending));
    RETURN_IF_ERROR(Await(udp, sent));
    RETURN_IF_ERROR(sending.Status);
    RETURN_IF_ERROR(Await(udp, received));
    RETURN_IF_ERROR(receiving.Status);

    EFI_UDP4_RECEIVE_DATA* data = receiving.Packet.RxData;
    if (data == nullptr) return Error(EFI_PROTOCOL_ERROR);
    const ScopeExit recycle([data] { BootServices().SignalEvent(data->RecycleSignal); });
    std::vector<uint8_t> reply;
    for (uint32_t i = 0; i < data->FragmentCount && reply.size() < kMaxDnsReply; ++i) {
        const auto* bytes = static_cast<const uint8_t*>(data->FragmentTable[i].FragmentBuffer);
        reply.insert(reply.end(), bytes, bytes + data->FragmentTable[i].FragmentLength);
    }
    return reply;
}

}  // namespace

uint32_t NetRandom32() {
    EFI_TIME now{};
    RuntimeServices().GetTime(&now, nullptr);
    const uint32_t clock = (static_cast<uint32_t>(static_cast<uint8_t>(~now.Hour)) << 24) |
                           (static_cast<uint32_t>(now.Day) << 16) | (static_cast<uint32_t>(now.Minute) << 8) |
                           now.Second;
    return clock ^ (static_cast<uint32_t>(now.Year) << 7) ^ now.Nanosecond;
}

Result<EFI_IPv4_ADDRESS> DNS_GetIPbyName(EFI_HANDLE controller, const DnsEndpoint& endpoint,
                                         const EFI_IPv4_ADDRESS& server, std::string_view host) {
    auto query = BuildDnsQuery(static_cast<uint16_t>(NetRandom32()), host);
    RETURN_IF_ERROR(query.Status());
    auto* binding = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (binding == nullptr) return Error(EFI_ABORTED);
    EFI_HANDLE child = nullptr;
    RETURN_IF_ERROR(binding->CreateChild(binding, &child));
    const ScopeExit destroy([&] { binding->DestroyChild(binding, child); });
    auto* udp = HandleProtocol<EFI_UDP4_PROTOCOL>(child);
    if (udp == nullptr) return Error(EFI_LOAD_ERROR);
    RETURN_IF_ERROR(Configure(*udp, endpoint, server));
    const ScopeExit unconfigure([udp] { udp->Configure(udp, nullptr); });
    const auto reply = Exchange(*udp, *query);
    RETURN_IF_ERROR(reply.Status());
    return ParseDnsReply(*query, *reply);
}

}  // namespace foyer
