#include "update/net/dns_client.h"

#include <vector>

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/runtime_services.h"
#include "uefi/udp4.h"
#include "update/net/dns_message.h"
#include "update/net/net_debug.h"
#include "update/net/poll_until.h"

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
    return PollUntil([&done] { return done; }, kDnsWait, [&udp] { udp.Poll(&udp); });
}

EFI_STATUS Configure(EFI_UDP4_PROTOCOL& udp, const DnsEndpoint& endpoint, const EFI_IPv4_ADDRESS& server) {
    const EFI_IPv4_ADDRESS& mask = endpoint.subnetMask;
    NetDebugPrint(u"SubnetMask = %d.%d.%d.%d \n", mask.Addr[0], mask.Addr[1], mask.Addr[2], mask.Addr[3]);
    EFI_UDP4_CONFIG_DATA config{.AcceptBroadcast = true,
                                .AllowDuplicatePort = true,
                                .TimeToLive = kTimeToLive,
                                .StationAddress = endpoint.station,
                                .SubnetMask = endpoint.subnetMask,
                                .RemoteAddress = server,
                                .RemotePort = kDnsPort};
    if (const EFI_STATUS status = udp.Configure(&udp, &config); EFI_ERROR(status)) {
        NetDebugPrint(u"UDP Configure Fail\n");
        NetDebugPrint(u"Configure UDP4 Instance Fail\n");
        return status;
    }
    if (endpoint.routes == nullptr) return EFI_SUCCESS;
    for (Ipv4Route route : endpoint.routes->RouteTable) {
        if (IsZero(route.gateway)) continue;
        if (const EFI_STATUS status = udp.Routes(&udp, false, &route.subnet, &route.mask, &route.gateway);
            EFI_ERROR(status)) {
            NetDebugPrint(u"Udp Add Route Fail, Status = %r\n", status);
            NetDebugPrint(u"DNS add route table fail\n");
            return status;
        }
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
    if (const EFI_STATUS status = udp.Receive(&udp, &receiving); EFI_ERROR(status)) {
        NetDebugPrint(u"DNSReceive failed: %r\n", status);
        return Error(status);
    }
    const ScopeExit cancel([&] {
        if (!received) udp.Cancel(&udp, &receiving);
        if (!sent) udp.Cancel(&udp, &sending);
    });
    NetDebugText(NetDebugHex(u"DNS TransferData = ", query));
    NetDebugPrint(u"Udp4Pack->TxData.DataLength = %d\n", query.size());
    EFI_STATUS status = udp.Transmit(&udp, &sending);
    if (!EFI_ERROR(status)) status = Await(udp, sent);
    if (!EFI_ERROR(status)) {
        NetDebugPrint(u"Udp4Pack->TxFlag set\n");
        status = sending.Status;
    }
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"DNSTransmit Fail\n");
        return Error(status);
    }
    NetDebugPrint(u"DNS Receive\n");
    NetDebugPrint(u"UDPReceive()\n");
    if (status = Await(udp, received); EFI_ERROR(status)) {
        NetDebugPrint(u"DNS Receive Fail: %r\n", status);
        return Error(status);
    }
    NetDebugPrint(u"UDP DEBUG: Rx Flag is set\n");
    if (EFI_ERROR(receiving.Status)) {
        NetDebugPrint(u"Fail x\n");
        return Error(receiving.Status);
    }

    EFI_UDP4_RECEIVE_DATA* data = receiving.Packet.RxData;
    if (data == nullptr) return Error(EFI_PROTOCOL_ERROR);
    const ScopeExit recycle([data] { BootServices().SignalEvent(data->RecycleSignal); });
    std::vector<uint8_t> reply;
    for (uint32_t i = 0; i < data->FragmentCount && reply.size() < kMaxDnsReply; ++i) {
        const auto* bytes = static_cast<const uint8_t*>(data->FragmentTable[i].FragmentBuffer);
        reply.insert(reply.end(), bytes, bytes + data->FragmentTable[i].FragmentLength);
    }
    NetDebugPrint(u"RxData size = %d\n", reply.size());
    NetDebugText(NetDebugHex(u"RxData = ", reply));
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

Result<std::unique_ptr<DnsResolver>> DnsResolver::DNSConnect(EFI_HANDLE controller, const DnsEndpoint& endpoint,
                                                             const EFI_IPv4_ADDRESS& server) {
    std::unique_ptr<DnsResolver> resolver(new DnsResolver);
    NetDebugPrint(u"Locate Udp4 Binding Protocol\n");
    resolver->binding_ =
        HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (resolver->binding_ == nullptr) {
        NetDebugPrint(u"Locate Udp4 Binding Protocol Fail\n");
        NetDebugPrint(u"Open Udp4 Protocol Fail\n");
        return Error(EFI_ABORTED);
    }
    NetDebugPrint(u"Create Udp Instance\n");
    if (const EFI_STATUS status = resolver->binding_->CreateChild(resolver->binding_, &resolver->child_);
        EFI_ERROR(status)) {
        NetDebugPrint(u"Create Udp Instance Fail\n");
        NetDebugPrint(u"Open Udp4 Protocol Fail\n");
        return Error(status);
    }
    NetDebugPrint(u"Udp4pack->UdpInstanceHandle=%x\n", resolver->child_);
    NetDebugPrint(u"Open Udp Protocol\n");
    resolver->udp_ = HandleProtocol<EFI_UDP4_PROTOCOL>(resolver->child_);
    if (resolver->udp_ == nullptr) {
        NetDebugPrint(u"Open Udp Protocol Fail Status = %r\n", EFI_LOAD_ERROR);
        NetDebugPrint(u"Open Udp4 Protocol Fail\n");
        return Error(EFI_LOAD_ERROR);
    }
    NetDebugPrint(u"Configure UDP4 Instance\n");
    const EFI_STATUS status = Configure(*resolver->udp_, endpoint, server);
    resolver->configured_ = !EFI_ERROR(status);
    RETURN_IF_ERROR(status);
    return resolver;
}

DnsResolver::~DnsResolver() {
    if (configured_) udp_->Configure(udp_, nullptr);
    if (child_ != nullptr) binding_->DestroyChild(binding_, child_);
}

Result<EFI_IPv4_ADDRESS> DnsResolver::DNS_GetIPbyName(std::string_view host, std::u16string_view label) {
    replyUnusable_ = false;
    const uint16_t transactionId = static_cast<uint16_t>(NetRandom32());
    NetDebugPrint(label, transactionId);
    auto query = BuildDnsQuery(transactionId, host);
    RETURN_IF_ERROR(query.Status());
    const auto reply = Exchange(*udp_, *query);
    RETURN_IF_ERROR(reply.Status());
    NetDebugLog log;
    auto address = ParseDnsReply(*query, *reply, &log);
    NetDebugFlush(log);
    replyUnusable_ = !address;
    return address;
}

}  // namespace foyer
