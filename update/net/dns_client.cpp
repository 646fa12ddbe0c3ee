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
#include "update/net/network_interfaces.h"
#include "update/net/poll_until.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kDnsWait = 10s;
constexpr uint8_t kTimeToLive = 64;
constexpr size_t kMaxDnsReply = 512;

constexpr NetChildTexts kUdpChildTexts = {.locate = u"Locate Udp4 Binding Protocol\n",
                                          .locateFailed = u"Locate Udp4 Binding Protocol Fail\n",
                                          .create = u"Create Udp Instance\n",
                                          .createFailed = u"Create Udp Instance Fail\n",
                                          .created = u"Udp4pack->UdpInstanceHandle=%x\n",
                                          .open = u"Open Udp Protocol\n",
                                          .openFailed = u"Open Udp Protocol Fail Status = %r\n",
                                          .close = u"Debug: Close UDP4 Protocol\n",
                                          .closeFailed = u"gBS->CloseProtocol(Udp4) = %r\n",
                                          .destroyFailed = u"UdpSb->DestroyChild() = %r\n"};

// Polls until the token's event has fired, or the wait is over, logging the token's status after each poll.
EFI_STATUS Await(EFI_UDP4_PROTOCOL& udp, const bool& done, const EFI_UDP4_COMPLETION_TOKEN& token,
                 std::u16string_view logged) {
    return PollUntil([&done] { return done; }, kDnsWait,
                     [&] {
                         udp.Poll(&udp);
                         NetDebugPrint(logged, token.Status);
                     });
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
    if (const EFI_STATUS status = resolver->child_.Open(controller); EFI_ERROR(status)) {
        NetDebugPrint(u"Open Udp4 Protocol Fail\n");
        return Error(status);
    }
    resolver->udp_ = static_cast<EFI_UDP4_PROTOCOL*>(resolver->child_.Interface());
    NetDebugPrint(u"Initialize UDP4 Instance Data\n");
    if (const EFI_STATUS status = resolver->InitializeInstanceData(); EFI_ERROR(status)) {
        NetDebugPrint(u"Initialize UDP4 Instance Data Fail\n");
        return Error(status);
    }
    NetDebugPrint(u"Configure UDP4 Instance\n");
    RETURN_IF_ERROR(resolver->Configure(endpoint, server));
    return resolver;
}

EFI_STATUS DnsResolver::InitializeInstanceData() {
    auto sent = Event::OnSignal([this] { sent_ = true; });
    if (!sent) NetDebugPrint(u"CreateEvent TransmitCallback error, Status = %r\n", sent.Status());
    auto received = Event::OnSignal([this] { received_ = true; });
    if (sent && !received) NetDebugPrint(u"CreateEvent ReceiveCallback error, Status = %r\n", received.Status());
    if (!sent || !received) {
        NetDebugPrint(u"InitializeInstanceData() error, close events\n");
        return sent ? received.Status() : sent.Status();
    }
    sentEvent_ = std::move(*sent);
    receivedEvent_ = std::move(*received);
    return EFI_SUCCESS;
}

EFI_STATUS DnsResolver::Configure(const DnsEndpoint& endpoint, const EFI_IPv4_ADDRESS& server) {
    EFI_UDP4_PROTOCOL& udp = *udp_;
    const EFI_IPv4_ADDRESS& mask = endpoint.subnetMask;
    EFI_UDP4_CONFIG_DATA config{.AcceptBroadcast = true,
                                .AllowDuplicatePort = true,
                                .TimeToLive = kTimeToLive,
                                .StationAddress = endpoint.station,
                                .SubnetMask = endpoint.subnetMask,
                                .RemoteAddress = server,
                                .RemotePort = kDnsPort};
    NetDebugPrint(u"SubnetMask = %d.%d.%d.%d \n", mask.Addr[0], mask.Addr[1], mask.Addr[2], mask.Addr[3]);
    session_ = {.SourceAddress = endpoint.station, .DestinationAddress = server, .DestinationPort = kDnsPort};
    if (const EFI_STATUS status = udp.Configure(&udp, &config); EFI_ERROR(status)) {
        NetDebugPrint(u"UDP Configure Fail\n");
        NetDebugPrint(u"Configure UDP4 Instance Fail\n");
        return status;
    }
    configured_ = true;
    if (endpoint.routes != nullptr) {
        NetDebugPrint(u"DNS Route\n");
        const EFI_STATUS status = AddRoutes(
            *endpoint.routes,
            [&udp](Ipv4Route& route) { return udp.Routes(&udp, false, &route.subnet, &route.mask, &route.gateway); },
            u"Udp Add Route Fail, Status = %r\n");
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"DNS add route table fail\n");
            return status;
        }
    }
    if (!EFI_ERROR(udp.GetModeData(&udp, &config, nullptr, nullptr, nullptr))) session_.SourcePort = config.StationPort;
    NetDebugPrint(u"DNSptr->Udp4CfgData->StationPort=%d\n", config.StationPort);
    return EFI_SUCCESS;
}

DnsResolver::DnsResolver() : child_(EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID, EFI_UDP4_PROTOCOL::kGuid, kUdpChildTexts) {}

// The child goes after it is unconfigured, which cancels what it still holds.
DnsResolver::~DnsResolver() {
    if (configured_) udp_->Configure(udp_, nullptr);
}

Result<std::vector<uint8_t>> DnsResolver::Exchange(std::vector<uint8_t>& query) {
    EFI_UDP4_PROTOCOL& udp = *udp_;
    sent_ = received_ = false;
    EFI_UDP4_TRANSMIT_DATA transmit{
        .UdpSessionData = &session_, .DataLength = static_cast<uint32_t>(query.size()), .FragmentCount = 1};
    transmit.FragmentTable[0] = {static_cast<uint32_t>(query.size()), query.data()};
    EFI_UDP4_COMPLETION_TOKEN sending{.Event = sentEvent_.Get(), .Status = EFI_NOT_READY};
    sending.Packet.TxData = &transmit;
    EFI_UDP4_COMPLETION_TOKEN receiving{.Event = receivedEvent_.Get(), .Status = EFI_NOT_READY};
    // Arm the receive first, so that a quick answer is not missed.
    if (const EFI_STATUS status = udp.Receive(&udp, &receiving); EFI_ERROR(status)) {
        NetDebugPrint(u"DNSReceive failed: %r\n", status);
        return Error(status);
    }
    const ScopeExit cancel([&] {
        if (!received_) udp.Cancel(&udp, &receiving);
        if (!sent_) udp.Cancel(&udp, &sending);
    });
    NetDebugText(NetDebugHex(u"DNS TransferData = ", query));
    NetDebugPrint(u"Udp4Pack->TxData.DataLength = %d\n", query.size());
    EFI_STATUS status = udp.Transmit(&udp, &sending);
    if (EFI_ERROR(status)) return Error(status);
    status = Await(udp, sent_, sending, u"Udp4Pack->TransmitToken.Status = %r\n");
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
    if (status = Await(udp, received_, receiving, u"Udp4pack->ReceiveToken.Status = %r\n"); EFI_ERROR(status)) {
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

Result<EFI_IPv4_ADDRESS> DnsResolver::DNS_GetIPbyName(std::string_view host, std::u16string_view label) {
    replyUnusable_ = false;
    const uint16_t transactionId = static_cast<uint16_t>(NetRandom32());
    NetDebugPrint(label, transactionId);
    auto query = BuildDnsQuery(transactionId, host);
    RETURN_IF_ERROR(query.Status());
    const auto reply = Exchange(*query);
    RETURN_IF_ERROR(reply.Status());
    NetDebugLog log;
    auto address = ParseDnsReply(*query, *reply, &log);
    NetDebugFlush(log);
    replyUnusable_ = !address;
    return address;
}

}  // namespace foyer
