// The PPPoE link on a card's managed network: discovery, then PPP in session frames, until IPCP has given us an
// address. The automata are pure; this file only moves their frames and their time.
#include "update/net/pppoe_session.h"

#include <algorithm>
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
#include "update/net/poll_until.h"
#include "update/net/ppp_link.h"
#include "update/net/ppp_negotiation.h"
#include "update/net/pppoe_discovery.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 500ms;
constexpr PppTime kTickMilliseconds = 500;
// The peer answers each step in well under a second; a link that is not up by then never will be. Discovery ends
// sooner, when its resends run out.
constexpr auto kPhaseWait = 30s;
constexpr auto kFarewellWait = 2s;  // for the last frames to leave before the child goes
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

// The child's protocol, opened as its driver, so that the board sees who holds the child.
template <typename Protocol>
Protocol* OpenChildProtocol(EFI_HANDLE child, const EFI_GUID& guid) {
    void* opened = nullptr;
    EFI_GUID protocol = guid;
    if (EFI_ERROR(
            BootServices().OpenProtocol(child, &protocol, &opened, ImageHandle(), child, EFI_OPEN_PROTOCOL_BY_DRIVER)))
        return nullptr;
    return static_cast<Protocol*>(opened);
}

void CloseChildProtocol(EFI_HANDLE child, const EFI_GUID& guid) {
    EFI_GUID protocol = guid;
    BootServices().CloseProtocol(child, &protocol, ImageHandle(), child);
}

bool IsPppoe(const EFI_MANAGED_NETWORK_RECEIVE_DATA& data) {
    constexpr size_t kEtherTypeAt = 12;
    if (data.HeaderLength < kEthernetHeader || data.MediaHeader == nullptr) return false;
    const auto* header = static_cast<const uint8_t*>(data.MediaHeader);
    const auto etherType = static_cast<uint16_t>(header[kEtherTypeAt] << 8 | header[kEtherTypeAt + 1]);
    return etherType == kPppoeDiscoveryType || etherType == kPppoeSessionType;
}

// Tells other drivers the session's two ends and its id.
EFI_STATUS Init_MnpConfig(const PppoeSessionPeer& peer) {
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
    : controller_(controller), credentials_(std::move(credentials)) {}

// A frame on its way out, with the bytes and token that the card holds until it is done.
struct PppoeSession::Transmission {
    SecretBytes frame;  // a session frame may carry the password
    EFI_MANAGED_NETWORK_TRANSMIT_DATA data{};
    EFI_MANAGED_NETWORK_COMPLETION_TOKEN token{};
    Event done;
    bool finished = false;
};

PppoeSession::~PppoeSession() {
    Stop();
}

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
    mnp_ = OpenChildProtocol<EFI_MANAGED_NETWORK_PROTOCOL>(child_, EFI_MANAGED_NETWORK_PROTOCOL::kGuid);
    if (mnp_ == nullptr) {
        NetDebugPrint(u"Open Mnp Protocol Fail= %r\n", EFI_LOAD_ERROR);
        return EFI_LOAD_ERROR;
    }
    // An IPv4 child on the same card, which carries nothing of ours.
    ip4Binding_ = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller_, EFI_IP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (ip4Binding_ == nullptr) {
        NetDebugPrint(u"Locate Ip Service Binding Protocol Fail= %r\n", EFI_UNSUPPORTED);
        return EFI_UNSUPPORTED;
    }
    if (const EFI_STATUS status = ip4Binding_->CreateChild(ip4Binding_, &ip4Child_); EFI_ERROR(status)) {
        NetDebugPrint(u"Create Ip Child Handle Fail = %r\n", status);
        return status;
    }
    ip4_ = OpenChildProtocol<void>(ip4Child_, EFI_IP4_PROTOCOL_GUID);
    if (ip4_ == nullptr) {
        NetDebugPrint(u"Open Ip Protocol Fail= %r\n", EFI_LOAD_ERROR);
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
    NetDebugPrint(u"ConfigPtr->Login_Name = %a\n", credentials_.name);
    NetDebugPrint(u"Init PPPOE Address\n");
    MacAddress own;
    std::memcpy(own.bytes, mode.CurrentAddress.Addr, sizeof own.bytes);
    discovery_.emplace(own);
    NetDebugPrint(u"End init environment\n");
    InitPppEnvironment();

    NetDebugPrint(u"Init Event Start\n");
    auto received = Event::OnSignal([this] { Receive_PPPOE_Frame(); });
    auto tick = Event::Timer([this] { Tick(); });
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

void PppoeSession::InitPppEnvironment() {
    NetDebugPrint(u"PPP Environment Init\n");
    link_.emplace(std::move(credentials_), NetRandom32);
}

// At TPL_CALLBACK.
EFI_STATUS PppoeSession::Arm() {
    receive_ = {.Event = received_.Get(), .Status = EFI_NOT_READY};
    const EFI_STATUS status = mnp_->Receive(mnp_, &receive_);
    armed_ = !EFI_ERROR(status);
    return status;
}

// The card keeps the frame until its token completes; the frames it is done with are freed at the next send.
void PppoeSession::PPPOE_Send_Frame(SecretBytes frame) {
    std::erase_if(sending_, [](const auto& sent) { return sent->finished; });
    if (frame.size() < kEthernetHeader) return;
    auto transmission = std::make_unique<Transmission>();
    Transmission& out = *transmission;
    out.frame = std::move(frame);
    auto done = Event::OnSignal([&out] { out.finished = true; });
    if (!done) {
        NetDebugPrint(u"Create Event Fail\n");
        return;
    }
    out.done = std::move(*done);
    out.data = {.DataLength = static_cast<uint32_t>(out.frame.size() - kEthernetHeader),
                .HeaderLength = kEthernetHeader,
                .FragmentCount = 1};
    out.data.FragmentTable[0] = {static_cast<uint32_t>(out.frame.size()), out.frame.data()};
    out.token = {.Event = out.done.Get(), .Status = EFI_NOT_READY};
    out.token.Packet.TxData = &out.data;
    LogFrame(u"PPPOE_Send_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
             out.frame);
    if (EFI_ERROR(mnp_->Transmit(mnp_, &out.token))) {
        NetDebugPrint(u"Mnp Transmit Fail\n");
        return;
    }
    sending_.push_back(std::move(transmission));
}

// The automata's texts, in the order they wrote them: discovery's first, since the link only runs once it is done.
void PppoeSession::FlushDebug() {
    NetDebugFlush(discovery_->Debug());
    NetDebugFlush(link_->Debug());
}

// At TPL_CALLBACK: what the automata want sent.
void PppoeSession::SendAll() {
    FlushDebug();
    for (const std::vector<uint8_t>& frame : discovery_->TakeOutgoing()) {
        PPPOE_Send_Frame(SecretBytes(frame.begin(), frame.end()));
    }
    const PppoeSessionPeer peer = discovery_->Peer();
    for (const PppOutgoing& packet : link_->TakeOutgoing()) {
        if (auto frame = peer.NewPppFrame(packet.protocol, packet.packet)) PPPOE_Send_Frame(std::move(*frame));
    }
}

// The receive notify: the frame is copied out, the token armed again, and the frame served.
void PppoeSession::Receive_PPPOE_Frame() {
    if (receive_.Status == EFI_NOT_READY) return;  // a cancel's signal, come after the token was armed again
    armed_ = false;
    EFI_MANAGED_NETWORK_RECEIVE_DATA* data = receive_.Packet.RxData;
    // Once the session is up, the card's IPv4 comes by too, which is not ours.
    if (!EFI_ERROR(receive_.Status) && data != nullptr && !IsPppoe(*data)) {
        BootServices().SignalEvent(data->RecycleEvent);
        Arm();
        return;
    }
    NetDebugPrint(u"~~PPPOE Frame Received~~\n");
    if (EFI_ERROR(receive_.Status) || data == nullptr) {
        // Cancelled, or the card failed: whoever cancelled arms it again.
        NetDebugPrint(u"Mnp error, Status=%r.\n", receive_.Status);
        NetDebugPrint(u"Frame Status Fail\n");
        return;
    }
    NetDebugPrint(u"PPPOE Input Frame\n");
    const auto* bytes = static_cast<const uint8_t*>(data->MediaHeader);
    const std::vector<uint8_t> frame(bytes, bytes + data->HeaderLength + data->DataLength);
    BootServices().SignalEvent(data->RecycleEvent);
    Arm();
    LogFrame(u"Receive_PPPOE_Frame: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
             frame);
    Serve(frame);
    SendAll();
}

void PppoeSession::Serve(Bytes bytes) {
    NetDebugLog invalid;
    const auto frame = ParsePppoeFrame(bytes, &invalid);
    NetDebugFlush(invalid);
    if (!frame) return;
    if (frame->etherType == kPppoeDiscoveryType) {
        discovery_->Receive(*frame);
        // From the PADS on, LCP waits for the peer in Req-Sent, even before our first request goes out.
        if (discovery_->PPPOEState() == PppoeState::Session && !sessionOpen_) {
            sessionOpen_ = true;
            link_->Expect();
        }
        if (discovery_->PPPOEState() == PppoeState::PadtReceived) LinkEnded();
        return;
    }
    if (frame->etherType != kPppoeSessionType || !sessionOpen_) return;
    NetDebugPrint(u"Receive Session Phase\n");
    NetDebugLog refused;
    const auto packet = discovery_->Peer().Unwrap(*frame, &refused);
    NetDebugFlush(refused);
    if (!packet) return;
    link_->PppDispatchPacket(*packet, now_);
    if (link_->Phase() == PppPhase::Failed) LinkEnded();
}

// The half-second timer: resends of discovery, restarts of the link's requests.
void PppoeSession::Tick() {
    now_ += kTickMilliseconds;
    discovery_->Tick();
    if (linkStarted_) link_->Tick(now_);
    if (link_->Phase() == PppPhase::Failed) LinkEnded();
    SendAll();
}

// The peer ended the session, or the link: IPv4 no longer goes through it, and other drivers learn so at once.
void PppoeSession::LinkEnded() {
    if (!up_) return;
    up_ = false;
    Published().active = 0;
    NetDebugPrint(u"PPPOE session ended by the peer\n");
}

EFI_STATUS PppoeSession::Discovery() {
    NetDebugPrint(u"PPPOE Discovery Phase\n");
    {
        const TplGuard guard(TPL_CALLBACK);
        discovery_->Start();
        started_ = true;
        SendAll();
        NetDebugPrint(u"PPPOE Pre Receive\n");
        if (armed_) {
            NetDebugPrint(u"EFI ALREADY STARTED\n");
            return EFI_ALREADY_STARTED;
        }
        RETURN_IF_ERROR(Arm());
    }
    PollUntil([this] { return discovery_->PPPOEState() == PppoeState::Session || discovery_->Failed(); }, kPhaseWait,
              [this] { mnp_->Poll(mnp_); });
    const TplGuard guard(TPL_CALLBACK);
    if (discovery_->PPPOEState() != PppoeState::Session) {
        FlushDebug();
        NetDebugPrint(u"Discovery fail\n");
        return EFI_UNSUPPORTED;
    }
    // Every type from now on: the session's frames, and a PADT that ends it, which a filter of the session's type
    // alone would hide.
    mnp_->Cancel(mnp_, &receive_);
    RETURN_IF_ERROR(Configure(kEveryType));
    return Arm();
}

EFI_STATUS PppoeSession::Session() {
    NetDebugPrint(u"PPPOE Session Phase start\n");
    {
        const TplGuard guard(TPL_CALLBACK);
        if (discovery_->PPPOEState() != PppoeState::Session) return EFI_NOT_READY;
        if (!armed_) RETURN_IF_ERROR(Arm());
        link_->Start(now_);
        linkStarted_ = true;
        SendAll();
    }
    const auto settled = [this] {
        return link_->Phase() == PppPhase::Up || link_->Phase() == PppPhase::Failed ||
               discovery_->PPPOEState() != PppoeState::Session;
    };
    const EFI_STATUS waited = PollUntil(settled, kPhaseWait, [this] { mnp_->Poll(mnp_); });
    const TplGuard guard(TPL_CALLBACK);
    FlushDebug();
    if (discovery_->PPPOEState() == PppoeState::PadtReceived) {
        // Ended by the concentrator: neither a login nor IPCP failed, and the caller is told so.
        NetDebugPrint(u"PPPOEReceivePADT\n");
        return EFI_ABORTED;
    }
    if (link_->Phase() != PppPhase::Up) {
        // A link that stalled fails in the phase that it stopped in.
        const PppFailure failure =
            link_->Phase() == PppPhase::Failed || waited != EFI_TIMEOUT ? link_->Failure() : link_->StalledFailure();
        NetDebugPrint(u"%a\n", PppFailureText(failure));
        return failure == PppFailure::Pap || failure == PppFailure::Chap ? EFI_INVALID_PARAMETER : EFI_UNSUPPORTED;
    }
    NetDebugPrint(u"!!PPP Connect IpConfig!!\n");
    const EFI_STATUS status = Init_MnpConfig(discovery_->Peer());
    if (EFI_ERROR(status)) NetDebugPrint(u"Init_MnpConfig = %r\n", status);
    up_ = !EFI_ERROR(status);
    return status;
}

EFI_STATUS PppoeSession::Stop() {
    EFI_STATUS status = EFI_SUCCESS;
    if (mnp_ != nullptr) {
        // The notify functions end here, so that the rest runs alone.
        tick_.Close();
        {
            const TplGuard guard(TPL_CALLBACK);
            if (started_) {
                NetDebugPrint(u"PPPOE_Stop start\n");
                up_ = false;
                Published().active = 0;
                mnp_->Cancel(mnp_, &receive_);
                status = Configure(kPppoeDiscoveryType);
                if (EFI_ERROR(status)) NetDebugPrint(u"Change Discovery Mode = %r\n", status);
                NetDebugPrint(u"PPPOE Stop\n");
                discovery_->PPPOETerminate();
                SendAll();  // the PADT
            }
            mnp_->Cancel(mnp_, nullptr);
            armed_ = false;
        }
        received_.Close();
        PollUntil([this] { return std::ranges::all_of(sending_, [](const auto& sent) { return sent->finished; }); },
                  kFarewellWait, [this] { mnp_->Poll(mnp_); });
        for (const auto& sent : sending_) {
            if (!sent->finished) mnp_->Cancel(mnp_, &sent->token);
        }
        mnp_->Configure(mnp_, nullptr);
    }
    sending_.clear();
    // The children go with the session: a child still held open by us would keep the card's drivers from stopping.
    if (mnp_ != nullptr) CloseChildProtocol(child_, EFI_MANAGED_NETWORK_PROTOCOL::kGuid);
    if (ip4_ != nullptr) CloseChildProtocol(ip4Child_, EFI_IP4_PROTOCOL_GUID);
    if (child_ != nullptr) binding_->DestroyChild(binding_, child_);
    if (ip4Child_ != nullptr) ip4Binding_->DestroyChild(ip4Binding_, ip4Child_);
    mnp_ = nullptr;
    ip4_ = nullptr;
    child_ = ip4Child_ = nullptr;
    return status;
}

}  // namespace foyer
