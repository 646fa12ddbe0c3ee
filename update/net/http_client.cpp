#include "update/net/http_client.h"

#include "base/event.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/tcp4.h"
#include "update/net/http_response.h"
#include "update/net/net_debug.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectWait = 20s;  // beyond the TCP driver's own 15 s
constexpr auto kSilenceWait = 30s;  // without a byte, the transfer is given up
// A receive takes as much as the connection's buffer holds, so that a large file needs few calls.
constexpr uint32_t kSegmentSize = 0xFFFF;
constexpr uint8_t kTimeToLive = 128;

EFI_TCP4_OPTION ControlOptions() {
    return {.ReceiveBufferSize = kSegmentSize,
            .SendBufferSize = 0xFFFF,
            .MaxSynBackLog = 5,
            .ConnectionTimeout = 15,
            .DataRetries = 12,
            .FinTimeout = 2,
            .TimeWaitTimeout = 1,
            .KeepAliveProbes = 6,
            .KeepAliveTime = 7200,
            .KeepAliveInterval = 30,
            .EnableNagle = true};
}

// Polls until the token's event has fired or the wait is over.
EFI_STATUS Await(EFI_TCP4_PROTOCOL& tcp, const bool& done, Event::Duration wait) {
    auto timer = Event::Timer();
    RETURN_IF_ERROR(timer.Status());
    RETURN_IF_ERROR(timer->StartOnce(wait));
    while (!done) {
        if (timer->Check()) return EFI_TIMEOUT;
        tcp.Poll(&tcp);
    }
    return EFI_SUCCESS;
}

// The response's header, once it has been read whole.
void LogHeader(const HttpResponseReader& reader) {
    const std::u16string rule(55, u'~');
    NetDebugPrint(u"%s\n%a\n%s\n", rule, reader.Header(), rule);
    NetDebugPrint(u"GetResponseCode 2 code = %d\n", reader.StatusCode());
    if (reader.GetState() != HttpResponseReader::State::Failed) {
        NetDebugPrint(u"MediaDataSize = %d\n", reader.ExpectedSize());
    }
}

}  // namespace

Result<std::unique_ptr<HttpConnection>> HttpConnection::Open(EFI_HANDLE controller, const HttpEndpoint& endpoint) {
    std::unique_ptr<HttpConnection> connection(new HttpConnection);
    NetDebugPrint(u"Locate Tcp4 Binding Protocol\n");
    connection->binding_ =
        HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (connection->binding_ == nullptr) {
        NetDebugPrint(u"Locate Tcp4 Binding Protocol Fail\n");
        NetDebugPrint(u"Open Tcp4 Protocol Fail\n");
        return Error(EFI_ABORTED);
    }
    NetDebugPrint(u"Create Tcp Instance\n");
    if (const EFI_STATUS status = connection->binding_->CreateChild(connection->binding_, &connection->child_);
        EFI_ERROR(status)) {
        NetDebugPrint(u"Create Tcp Instance Fail\n");
        NetDebugPrint(u"Open Tcp4 Protocol Fail\n");
        return Error(status);
    }
    NetDebugPrint(u"Open Tcp Protocol\n");
    EFI_TCP4_PROTOCOL* tcp = connection->tcp_ = HandleProtocol<EFI_TCP4_PROTOCOL>(connection->child_);
    if (tcp == nullptr) {
        NetDebugPrint(u"Open Tcp Protocol Fail\n");
        NetDebugPrint(u"Open Tcp4 Protocol Fail\n");
        return Error(EFI_LOAD_ERROR);
    }
    NetDebugPrint(u"Configure Instance\n");

    EFI_TCP4_OPTION options = ControlOptions();
    EFI_TCP4_CONFIG_DATA config{.TimeToLive = kTimeToLive,
                                .AccessPoint = {.StationAddress = endpoint.station,
                                                .SubnetMask = endpoint.subnetMask,
                                                .RemoteAddress = endpoint.server,
                                                .RemotePort = kHttpPort,
                                                .ActiveFlag = true},
                                .ControlOption = &options};
    const EFI_IPv4_ADDRESS& server = endpoint.server;
    NetDebugPrint(u"RemoteAddr = %d.%d.%d.%d \n", server.Addr[0], server.Addr[1], server.Addr[2], server.Addr[3]);
    NetDebugPrint(u"RemotePort = %d\n", kHttpPort);
    if (const EFI_STATUS status = tcp->Configure(tcp, &config); EFI_ERROR(status)) {
        NetDebugPrint(u"TCP Configure Fail\n");
        NetDebugPrint(u"Configure Instance Fail\n");
        return Error(status);
    }
    if (endpoint.routes != nullptr) {
        for (Ipv4Route route : endpoint.routes->RouteTable) {
            if (route.gateway == EFI_IPv4_ADDRESS{}) continue;
            if (const EFI_STATUS status = tcp->Routes(tcp, false, &route.subnet, &route.mask, &route.gateway);
                EFI_ERROR(status)) {
                NetDebugPrint(u"TCP Add Route Fail, Status = %r\n", status);
                NetDebugPrint(u"HTTP add route table fail\n");
                return Error(status);
            }
        }
    }
    NetDebugPrint(u"TCP Connect\n");
    bool connected = false;
    auto event = Event::OnSignal([&connected] { connected = true; });
    RETURN_IF_ERROR(event.Status());
    EFI_TCP4_CONNECTION_TOKEN token{{event->Get(), EFI_NOT_READY}};
    if (const EFI_STATUS status = tcp->Connect(tcp, &token); EFI_ERROR(status)) {
        NetDebugPrint(u"Connect to Server Fail\n");
        return Error(status);
    }
    NetDebugPrint(u"Tcp4->Connect success\n");
    EFI_STATUS status = Await(*tcp, connected, kConnectWait);
    if (EFI_ERROR(status)) {
        tcp->Cancel(tcp, &token.CompletionToken);
    } else {
        status = token.CompletionToken.Status;
    }
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"Connect to Flag Fail=%r\n", status);
        return Error(status);
    }
    NetDebugPrint(u"HTTP Start\n");
    connection->usable_ = true;
    return connection;
}

HttpConnection::~HttpConnection() {
    if (tcp_ != nullptr) {
        // An abort needs no answer from the server, which may be gone.
        EFI_TCP4_CLOSE_TOKEN close{.AbortOnClose = true};
        bool closed = false;
        if (auto event = Event::OnSignal([&closed] { closed = true; })) {
            close.CompletionToken = {event->Get(), EFI_NOT_READY};
            if (!EFI_ERROR(tcp_->Close(tcp_, &close))) Await(*tcp_, closed, kConnectWait);
        }
        tcp_->Configure(tcp_, nullptr);
    }
    if (child_ != nullptr) binding_->DestroyChild(binding_, child_);
}

EFI_STATUS HttpConnection::Send(std::string_view request) {
    NetDebugPrint(u"TransferData = %a\n", request);
    NetDebugPrint(u"Tcp4pack->TxData.DataLength = %d\n", request.size());
    bool sent = false;
    auto event = Event::OnSignal([&sent] { sent = true; });
    RETURN_IF_ERROR(event.Status());
    EFI_TCP4_TRANSMIT_DATA data{.Push = true, .DataLength = static_cast<uint32_t>(request.size()), .FragmentCount = 1};
    data.FragmentTable[0] = {static_cast<uint32_t>(request.size()), const_cast<char*>(request.data())};
    EFI_TCP4_IO_TOKEN token{{event->Get(), EFI_NOT_READY}};
    token.Packet.TxData = &data;
    const EFI_STATUS status = tcp_->Transmit(tcp_, &token);
    NetDebugPrint(u"HttpTransmit Status = %r\n", status);
    RETURN_IF_ERROR(status);
    if (const EFI_STATUS waited = Await(*tcp_, sent, kSilenceWait); EFI_ERROR(waited)) {
        tcp_->Cancel(tcp_, &token.CompletionToken);
        return waited;
    }
    NetDebugPrint(u"Tcp4pack->TxFlag set\n");
    NetDebugPrint(u"Tcp4pack->TransmitToken.CompletionToken.Status = %X\n", token.CompletionToken.Status);
    return token.CompletionToken.Status;
}

Result<Buffer> HttpConnection::Get(std::string_view host, std::string_view path, DownloadProgress* progress) {
    if (!usable_) return Error(EFI_NOT_STARTED);
    const auto request = BuildGetRequest(host, path);
    RETURN_IF_ERROR(request.Status());
    usable_ = false;  // until the response has been read whole
    const ScopeExit reset([progress] {
        if (progress != nullptr) progress->expected = progress->received = 0;
    });
    if (const EFI_STATUS status = Send(*request); EFI_ERROR(status)) {
        NetDebugPrint(u"GET Fail\n");
        return Error(status);
    }
    auto result = Receive(progress);
    NetDebugPrint(u"ReceiveFile fin, Status = %r\n", result.Status());
    return result;
}

// The response to the request just sent, as far as the server sends it.
Result<Buffer> HttpConnection::Receive(DownloadProgress* progress) {
    NetDebugPrint(u"HTTP ReceiveFile1\n");

    HttpResponseReader reader;
    bool closed = false;
    std::vector<uint8_t> segment(kSegmentSize);
    // One event serves every receive.
    bool received = false;
    auto event = Event::OnSignal([&received] { received = true; });
    RETURN_IF_ERROR(event.Status());
    while (reader.GetState() == HttpResponseReader::State::Header ||
           reader.GetState() == HttpResponseReader::State::Body) {
        received = false;
        EFI_TCP4_RECEIVE_DATA data{.DataLength = kSegmentSize, .FragmentCount = 1};
        data.FragmentTable[0] = {kSegmentSize, segment.data()};
        EFI_TCP4_IO_TOKEN token{{event->Get(), EFI_NOT_READY}};
        token.Packet.RxData = &data;
        EFI_STATUS status = tcp_->Receive(tcp_, &token);
        if (EFI_ERROR(status)) NetDebugPrint(u"HTTP Receive Fail: %r\n", status);
        if (!EFI_ERROR(status)) status = Await(*tcp_, received, kSilenceWait);
        if (status == EFI_TIMEOUT) tcp_->Cancel(tcp_, &token.CompletionToken);
        if (!EFI_ERROR(status)) status = token.CompletionToken.Status;
        if (status == EFI_CONNECTION_FIN) {
            closed = true;
            reader.Close();
            break;
        }
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"Fail6\n");
            return Error(status);
        }
        const bool header = reader.GetState() == HttpResponseReader::State::Header;
        reader.Feed(Bytes(segment).first(data.FragmentTable[0].FragmentLength));
        if (header && reader.GetState() != HttpResponseReader::State::Header) LogHeader(reader);
        if (progress != nullptr) {
            progress->expected = reader.ExpectedSize();
            progress->received = reader.ReceivedSize();
            if (progress->changed) progress->changed();
        }
    }
    if (reader.GetState() != HttpResponseReader::State::Done) return Error(reader.Failure());
    usable_ = !closed;
    return reader.TakeBody();
}

}  // namespace foyer
