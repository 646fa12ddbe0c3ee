// The PPPoE link on a card's managed network: discovery, then PPP in session frames, until IPCP has given us an
// address. The automata are pure; this file only moves their frames and their time.
#include "update/net/pppoe_session.h"

#include <cstring>

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "foyer/network_interfaces.h"
#include "uefi/managed_network.h"
#include "update/net/dns_client.h"
#include "update/net/net_debug.h"
#include "update/net/network_interfaces.h"
#include "update/net/ppp_link.h"
#include "update/net/ppp_negotiation.h"
#include "update/net/pppoe_discovery.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 500ms;
constexpr PppTime kTickMilliseconds = 500;
constexpr auto kSendWait = 2s;
// The peer answers each step in well under a second; a link that is not up by then never will be.
constexpr unsigned kSessionTicks = 60;
constexpr size_t kEthernetHeader = 14;
constexpr uint16_t kEveryType = 0;
constexpr size_t kDumpedPayload = 30;  // bytes of a frame's payload that the log shows

// The record that tells the board's IPv4 layer which session to carry IPv4 in. It outlives the link, inactive.
VornPppoeData& Published() {
    static VornPppoeData data{};
    return data;
}

// A frame's header and the start of its payload, as the log shows each frame sent and received. The payload of an
// authentication packet holds the password, or what is made of it, so of those frames only the header is shown.
void LogFrame(std::u16string_view label, Bytes bytes) {
    const auto frame = ParsePppoeFrame(bytes);
    if (!frame) return;
    NetDebugPrint(label, frame->etherType, kPppoeVersionType, frame->code, frame->sessionId, frame->payload.size());
    if (frame->etherType == kPppoeSessionType) {
        const uint16_t protocol = LoadAt<uint16_t>(frame->payload).value_or(0);
        const uint16_t host = static_cast<uint16_t>(protocol >> 8 | protocol << 8);
        if (host == kPppPap || host == kPppChap) return;
    }
    const Bytes shown = frame->payload.first(std::min(frame->payload.size(), kDumpedPayload));
    NetDebugText(NetDebugHex(u"data(first 30 bytes)= ", shown, u"%02x "));
}

void LogMac(std::u16string_view format, const uint8_t (&mac)[6]) {
    NetDebugPrint(format, mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

EFI_STATUS Publish(const PppoeSessionPeer& peer) {
    VornPppoeData& data = Published();
    if (!IsProtocolInstalled(VornPppoeData::kGuid)) {
        EFI_HANDLE image = ImageHandle();
        const EFI_STATUS status = InstallInterface(image, VornPppoeData::kGuid, &data);
        NetDebugPrint(u"VornPppoeData InstallProtocolInterface Status=%r\n", status);
        RETURN_IF_ERROR(status);
    }
    std::memcpy(data.ClientAddress, peer.own.bytes, sizeof data.ClientAddress);
    std::memcpy(data.ServerAddress, peer.server.bytes, sizeof data.ServerAddress);
    data.etherType = VornPppoeData::kSessionEtherType;
    data.versionType = VornPppoeData::kVersionType;
    data.code = 0;
    data.sessionId = static_cast<uint16_t>(peer.sessionId >> 8 | peer.sessionId << 8);
    data.protocol = VornPppoeData::kIpv4Protocol;
    data.active = 1;
    LogMac(u"IpConfigPtr->ClientAddress = %X %X %X %X %X %X\n", data.ClientAddress);
    LogMac(u"IpConfigPtr->ServerAddress = %X %X %X %X %X %X\n", data.ServerAddress);
    return EFI_SUCCESS;
}

}  // namespace

PppCredentials PppoeCredentials(std::u16string_view account, std::u16string_view password) {
    PppCredentials credentials;
    for (const char16_t c : account.substr(0, kMaxPppCredential)) credentials.name += static_cast<char>(c);
    for (const char16_t c : password.substr(0, kMaxPppCredential))
        credentials.password.push_back(static_cast<uint8_t>(c));
    return credentials;
}

PppoeSession::PppoeSession(EFI_HANDLE controller, PppCredentials credentials)
    : controller_(controller), link_(std::move(credentials), NetRandom32) {}

EFI_STATUS PppoeSession::Configure(uint16_t etherType) {
    EFI_MANAGED_NETWORK_CONFIG_DATA config{.ProtocolTypeFilter = etherType,
                                           .EnableUnicastReceive = true,
                                           .EnableBroadcastReceive = true,
                                           .FlushQueuesOnReset = true};
    return mnp_->Configure(mnp_, &config);
}

EFI_STATUS PppoeSession::Init() {
    NetDebugPrint(u"PPPOE Start\n");
    const EFI_STATUS status = InitEnvironment();
    NetDebugPrint(EFI_ERROR(status) ? u"PPPOE Environment Init Fail = %r\n" : u"PPPOE Environment Success\n", status);
    return status;
}

EFI_STATUS PppoeSession::InitEnvironment() {
    NetDebugPrint(u"PPPOE Environment Init\n");
    binding_ =
        HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller_, EFI_MANAGED_NETWORK_SERVICE_BINDING_PROTOCOL_GUID);
    if (binding_ == nullptr) {
        NetDebugPrint(u"Locate Mnp Service Binding Fail = %r\n", EFI_UNSUPPORTED);
        return EFI_UNSUPPORTED;
    }
    NetDebugPrint(u"Create Mnp Child Handle\n");
    if (const EFI_STATUS status = binding_->CreateChild(binding_, &child_); EFI_ERROR(status)) {
        NetDebugPrint(u"Create Mnp Child Fail= %r\n", status);
        return status;
    }
    mnp_ = HandleProtocol<EFI_MANAGED_NETWORK_PROTOCOL>(child_);
    if (mnp_ == nullptr) {
        NetDebugPrint(u"Open Mnp Protocol Fail= %r\n", EFI_LOAD_ERROR);
        return EFI_LOAD_ERROR;
    }
    NetDebugPrint(u"Include Mnp Configuration Table\n");
    if (const EFI_STATUS status = Configure(kPppoeDiscoveryType); EFI_ERROR(status)) {
        NetDebugPrint(u"Include Mnp Configuration Table Fail = %r\n", status);
        return status;
    }
    EFI_SIMPLE_NETWORK_MODE mode{};
    if (const EFI_STATUS status = mnp_->GetModeData(mnp_, nullptr, &mode); EFI_ERROR(status)) {
        NetDebugPrint(u"Get Underlayer Mode(SnpMode) Fail = %r\n", status);
        return status;
    }
    NetDebugPrint(u"Init PPPOE Configuratrion Table\n");
    NetDebugPrint(u"ConfigPtr->Login_Name = %a\n", link_.LoginName());
    NetDebugPrint(u"Init PPPOE Address\n");
    MacAddress own;
    std::memcpy(own.bytes, mode.CurrentAddress.Addr, sizeof own.bytes);
    discovery_.emplace(own);
    NetDebugPrint(u"End init environment\n");
    NetDebugPrint(u"PPP Environment Init\n");

    NetDebugPrint(u"Init Event Start\n");
    auto received = Event::OnSignal([this] { frameArrived_ = true; });
    auto tick = Event::Timer();
    EFI_STATUS status = !received ? received.Status() : tick.Status();
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"CreateEvent() = %r\n", status);
    } else {
        received_ = std::move(*received);
        tick_ = std::move(*tick);
        status = tick_.StartPeriodic(kTick);
        if (EFI_ERROR(status)) NetDebugPrint(u"Set Timer Error, %r\n", status);
    }
    if (EFI_ERROR(status)) NetDebugPrint(u"Init create Callback event = %r\n", status);
    return status;
}

EFI_STATUS PppoeSession::Arm() {
    frameArrived_ = false;
    receive_ = {.Event = received_.Get(), .Status = EFI_NOT_READY};
    return mnp_->Receive(mnp_, &receive_);
}

// Waits for the transmission, so that the frame's buffer is ours again when this returns.
EFI_STATUS PppoeSession::Send(std::vector<uint8_t> frame) {
    if (frame.size() < kEthernetHeader) return EFI_INVALID_PARAMETER;
    bool sent = false;
    auto event = Event::OnSignal([&sent] { sent = true; });
    RETURN_IF_ERROR(event.Status());
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data{.DataLength = static_cast<uint32_t>(frame.size() - kEthernetHeader),
                                           .HeaderLength = kEthernetHeader,
                                           .FragmentCount = 1};
    data.FragmentTable[0] = {static_cast<uint32_t>(frame.size()), frame.data()};
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN token{.Event = event->Get(), .Status = EFI_NOT_READY};
    token.Packet.TxData = &data;
    LogFrame(u"PPPOE_Send_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n", frame);
    if (const EFI_STATUS status = mnp_->Transmit(mnp_, &token); EFI_ERROR(status)) {
        NetDebugPrint(u"Mnp Transmit Fail\n");
        return status;
    }
    auto timer = Event::Timer();
    RETURN_IF_ERROR(timer.Status());
    timer->StartOnce(kSendWait);
    while (!sent) {
        if (timer->Check()) {
            mnp_->Cancel(mnp_, &token);
            return EFI_TIMEOUT;
        }
        mnp_->Poll(mnp_);
    }
    return token.Status;
}

// The automata's texts, in the order they wrote them: discovery's first, since the link only runs once it is done.
void PppoeSession::FlushDebug() {
    NetDebugFlush(discovery_->Debug());
    NetDebugFlush(link_.Debug());
}

void PppoeSession::SendAll() {
    FlushDebug();
    for (std::vector<uint8_t>& frame : discovery_->TakeOutgoing()) Send(std::move(frame));
    const PppoeSessionPeer peer = discovery_->Peer();
    for (const PppOutgoing& packet : link_.TakeOutgoing()) {
        if (auto frame = peer.Wrap(packet.protocol, packet.packet)) Send(std::move(*frame));
    }
}

// The frame that arrived, whole, and the receive armed again.
std::optional<std::vector<uint8_t>> PppoeSession::TakeFrame() {
    mnp_->Poll(mnp_);
    if (!frameArrived_) return std::nullopt;
    NetDebugPrint(u"~~PPPOE Frame Received~~\n");
    std::optional<std::vector<uint8_t>> frame;
    if (EFI_MANAGED_NETWORK_RECEIVE_DATA* data = receive_.Packet.RxData; !EFI_ERROR(receive_.Status) && data) {
        NetDebugPrint(u"PPPOE Input Frame\n");
        const auto* bytes = static_cast<const uint8_t*>(data->MediaHeader);
        frame.emplace(bytes, bytes + data->HeaderLength + data->DataLength);
        BootServices().SignalEvent(data->RecycleEvent);
        LogFrame(u"Receive_PPPOE_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
                 *frame);
    } else {
        NetDebugPrint(u"Mnp error, Status=%r.\n", receive_.Status);
    }
    Arm();
    return frame;
}

EFI_STATUS PppoeSession::Discovery() {
    NetDebugPrint(u"PPPOE Discovery Phase\n");
    discovery_->Start();
    started_ = true;
    SendAll();
    NetDebugPrint(u"PPPOE Pre Receive\n");
    RETURN_IF_ERROR(Arm());
    while (discovery_->PPPOEState() != PppoeState::Session) {
        if (discovery_->Failed()) {
            NetDebugPrint(u"Discovery fail\n");
            return EFI_UNSUPPORTED;
        }
        if (auto bytes = TakeFrame()) {
            const auto frame = ParsePppoeFrame(*bytes);
            if (!frame) NetDebugPrint(u"Packet is Invalid\n");
            if (frame && frame->etherType == kPppoeDiscoveryType) discovery_->Receive(*frame);
        }
        if (tick_.Check()) discovery_->Tick();
        SendAll();
    }
    mnp_->Cancel(mnp_, &receive_);
    // Every type from now on: the session's frames, and a PADT that ends it.
    return Configure(kEveryType);
}

EFI_STATUS PppoeSession::Session() {
    NetDebugPrint(u"PPPOE Session Phase start\n");
    if (discovery_->PPPOEState() != PppoeState::Session) return EFI_NOT_READY;
    RETURN_IF_ERROR(Arm());
    link_.Start(now_);
    SendAll();
    const PppoeSessionPeer peer = discovery_->Peer();
    for (unsigned ticks = 0; link_.Phase() != PppPhase::Up;) {
        if (link_.Phase() == PppPhase::Failed || ticks > kSessionTicks) {
            FlushDebug();
            NetDebugPrint(u"%a\n",
                          PppFailureText(link_.Phase() == PppPhase::Failed ? link_.Failure() : PppFailure::Lcp));
            return link_.Failure() == PppFailure::Pap || link_.Failure() == PppFailure::Chap ? EFI_INVALID_PARAMETER
                                                                                             : EFI_UNSUPPORTED;
        }
        if (auto bytes = TakeFrame()) {
            const auto frame = ParsePppoeFrame(*bytes);
            if (!frame) NetDebugPrint(u"Packet is Invalid\n");
            if (frame && frame->etherType == kPppoeSessionType) {
                NetDebugPrint(u"Receive Session Phase\n");
                NetDebugLog refused;
                const auto packet = peer.Unwrap(*frame, &refused);
                NetDebugFlush(refused);
                if (packet) link_.Receive(*packet, now_);
            } else if (frame && frame->etherType == kPppoeDiscoveryType && frame->code == PppoeCode::Padt &&
                       frame->sessionId == peer.sessionId && frame->source == peer.server) {
                NetDebugPrint(u"PPPOEReceivePADT\n");
                return EFI_ABORTED;
            }
        }
        if (tick_.Check()) {
            now_ += kTickMilliseconds;
            ++ticks;
            link_.Tick(now_);
        }
        SendAll();
    }
    FlushDebug();
    NetDebugPrint(u"!!PPP Connect IpConfig!!\n");
    const EFI_STATUS status = Publish(peer);
    if (EFI_ERROR(status)) NetDebugPrint(u"Init_MnpConfig = %r\n", status);
    return status;
}

void PppoeSession::Stop() {
    if (mnp_ != nullptr) {
        if (started_) {
            NetDebugPrint(u"PPPOE_Stop start\n");
            Published().active = 0;
            if (link_.Phase() == PppPhase::Up) link_.Close(now_);
            if (discovery_->PPPOEState() == PppoeState::Session) {
                SendAll();  // the Terminate-Request, in a session frame
                if (const EFI_STATUS status = Configure(kPppoeDiscoveryType); EFI_ERROR(status)) {
                    NetDebugPrint(u"Change Discovery Mode = %r\n", status);
                }
            }
            NetDebugPrint(u"PPPOE Stop\n");
            discovery_->Terminate();
            SendAll();  // the PADT
        }
        mnp_->Cancel(mnp_, nullptr);
        mnp_->Configure(mnp_, nullptr);
    }
    if (child_ != nullptr) binding_->DestroyChild(binding_, child_);
    mnp_ = nullptr;
    child_ = nullptr;
}

}  // namespace foyer
