#include "update/net/http_client.h"

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/tcp4.h"
#include "update/net/http_response.h"
#include "update/net/net_debug.h"
#include "update/net/network_interfaces.h"
#include "update/net/poll_until.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectWait = 20s;  // beyond the TCP driver's own 15 s
constexpr auto kSilenceWait = 30s;  // without a byte, the transfer is given up
constexpr auto kCloseWait = 5s;     // for the server to acknowledge our end
constexpr uint32_t kSegmentSize = 4096;
constexpr uint32_t kBufferSize = 0xFFFF;
constexpr uint8_t kTimeToLive = 128;

constexpr NetChildTexts kTcpChildTexts = {.locate = u"Locate Tcp4 Binding Protocol\n",
                                          .locateFailed = u"Locate Tcp4 Binding Protocol Fail\n",
                                          .create = u"Create Tcp Instance\n",
                                          .createFailed = u"Create Tcp Instance Fail\n",
                                          .created = u"",
                                          .open = u"Open Tcp Protocol\n",
                                          .openFailed = u"Open Tcp Protocol Fail\n",
                                          .close = u"Debug: Close TCP4 Protocol\n",
                                          .closeFailed = u"gBS->CloseProtocol(Tcp4) = %r\n",
                                          .destroyFailed = u"TcpSb->DestroyChild() = %r\n"};

EFI_TCP4_OPTION ControlOptions() {
    return {.ReceiveBufferSize = kBufferSize,
            .SendBufferSize = kBufferSize,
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

constexpr size_t kCodeDigits = 3;
constexpr size_t kCodeEnd = 12;  // "HTTP/1.1 200"

// The response's header, once it has been read whole.
void LogHeader(const HttpResponseReader& reader) {
    const std::u16string rule(55, u'~');
    NetDebugPrint(u"%s\n%a\n%s\n", rule, reader.Header(), rule);
    const std::string_view header = reader.Header();
    if (const size_t at = header.find("HTTP/"); at != std::string_view::npos && header.size() >= at + kCodeEnd) {
        for (size_t digit = 0; digit < kCodeDigits; ++digit) {
            NetDebugPrint(u"code[%d] = %c\n", digit, header[at + kCodeEnd - kCodeDigits + digit]);
        }
    }
    NetDebugPrint(u"GetResponseCode 2 code = %d\n", reader.StatusCode());
    if (reader.GetState() == HttpResponseReader::State::Failed) return;
    NetDebugPrint(u"MediaDataSize = %d\n", reader.ExpectedSize());
    if (reader.ExpectedSize() == 0) return;
    NetDebugPrint(u"%s\n%a\n%s\n", rule, reader.Header(), rule);
    if (const Bytes body = reader.Body(); body.size() >= 4) {
        NetDebugPrint(u"%x %x %x %x\n", body[0], body[1], body[2], body[3]);
    }
}

}  // namespace

HttpConnection::HttpConnection(EFI_HANDLE controller, const HttpEndpoint& endpoint)
    : controller_(controller),
      endpoint_(endpoint),
      child_(EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID, EFI_TCP4_PROTOCOL::kGuid, kTcpChildTexts) {}

Result<std::unique_ptr<HttpConnection>> HttpConnection::Open(EFI_HANDLE controller, const HttpEndpoint& endpoint) {
    std::unique_ptr<HttpConnection> connection(new HttpConnection(controller, endpoint));
    RETURN_IF_ERROR(connection->Connect());
    return connection;
}

EFI_STATUS HttpConnection::Connect() {
    if (const EFI_STATUS status = child_.Open(controller_); EFI_ERROR(status)) {
        NetDebugPrint(u"Open Tcp4 Protocol Fail\n");
        CloseChild();
        return status;
    }
    tcp_ = static_cast<EFI_TCP4_PROTOCOL*>(child_.Interface());
    NetDebugPrint(u"Initialize Instance Data\n");
    if (const EFI_STATUS status = InitializeInstanceData(); EFI_ERROR(status)) {
        NetDebugPrint(u"Initialize Instance Data Fail\n");
        CloseChild();
        return status;
    }
    NetDebugPrint(u"Configure Instance\n");
    RETURN_IF_ERROR(Configure());

    NetDebugPrint(u"TCP Connect\n");
    connected_ = false;
    EFI_TCP4_CONNECTION_TOKEN token{{connectEvent_.Get(), EFI_NOT_READY}};
    if (const EFI_STATUS status = tcp_->Connect(tcp_, &token); EFI_ERROR(status)) {
        NetDebugPrint(u"Connect to Server Fail\n");
        return status;
    }
    NetDebugPrint(u"Tcp4->Connect success\n");
    EFI_STATUS status = Await(connected_, kConnectWait);
    if (EFI_ERROR(status)) {
        tcp_->Cancel(tcp_, &token.CompletionToken);
    } else {
        status = token.CompletionToken.Status;
    }
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"Connect to Flag Fail=%r\n", status);
        return status;
    }
    NetDebugPrint(u"HTTP Start\n");
    usable_ = true;
    served_ = 0;
    return EFI_SUCCESS;
}

EFI_STATUS HttpConnection::InitializeInstanceData() {
    const auto make = [](bool& flag, Event& event) {
        auto made = Event::OnSignal([&flag] { flag = true; });
        if (made) event = std::move(*made);
        return made.Status();
    };
    for (const EFI_STATUS status : {make(connected_, connectEvent_), make(sent_, sentEvent_),
                                    make(received_, receivedEvent_), make(closed_, closeEvent_)}) {
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"InitializeInstanceData() error, close events\n");
            for (Event* event : {&connectEvent_, &sentEvent_, &receivedEvent_, &closeEvent_}) event->Close();
            return status;
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS HttpConnection::Configure() {
    EFI_TCP4_OPTION options = ControlOptions();
    EFI_TCP4_CONFIG_DATA config{.TimeToLive = kTimeToLive,
                                .AccessPoint = {.StationAddress = endpoint_.station,
                                                .SubnetMask = endpoint_.subnetMask,
                                                .RemoteAddress = endpoint_.server,
                                                .RemotePort = kHttpPort,
                                                .ActiveFlag = true},
                                .ControlOption = &options};
    const EFI_IPv4_ADDRESS& server = endpoint_.server;
    NetDebugPrint(u"RemoteAddr = %d.%d.%d.%d \n", server.Addr[0], server.Addr[1], server.Addr[2], server.Addr[3]);
    NetDebugPrint(u"RemotePort = %d\n", kHttpPort);
    EFI_TCP4_PROTOCOL& tcp = *tcp_;
    if (const EFI_STATUS status = tcp.Configure(&tcp, &config); EFI_ERROR(status)) {
        NetDebugPrint(u"TCP Configure Fail\n");
        NetDebugPrint(u"Configure Instance Fail\n");
        return status;
    }
    configured_ = true;
    if (endpoint_.routes == nullptr) return EFI_SUCCESS;
    NetDebugPrint(u"HTTP Route\n");
    const EFI_STATUS status = AddRoutes(
        *endpoint_.routes,
        [&tcp](Ipv4Route& route) { return tcp.Routes(&tcp, false, &route.subnet, &route.mask, &route.gateway); },
        u"TCP Add Route Fail, Status = %r\n");
    if (EFI_ERROR(status)) NetDebugPrint(u"HTTP add route table fail\n");
    return status;
}

HttpConnection::~HttpConnection() {
    Disconnect();
}

// Closed as the standard asks, so that the server sees the end of it; one that no longer answers is cut off.
EFI_STATUS HttpConnection::Disconnect() {
    EFI_STATUS status = EFI_SUCCESS;
    if (tcp_ != nullptr && configured_) {
        EFI_TCP4_CLOSE_TOKEN close{.CompletionToken = {closeEvent_.Get(), EFI_NOT_READY}, .AbortOnClose = false};
        closed_ = false;
        status = tcp_->Close(tcp_, &close);
        if (EFI_ERROR(status)) {
            NetDebugPrint(u"Tcp4->Close = %r\n", status);
        } else if (status = Await(closed_, kCloseWait); EFI_ERROR(status)) {
            tcp_->Cancel(tcp_, &close.CompletionToken);
        } else if (status = close.CompletionToken.Status; EFI_ERROR(status)) {
            NetDebugPrint(u"Tcp4 CloseToken Status = %r\n", status);
        }
    }
    CloseChild();
    return status;
}

void HttpConnection::CloseChild() {
    if (configured_) tcp_->Configure(tcp_, nullptr);
    configured_ = false;
    usable_ = false;
    child_.Release();
    tcp_ = nullptr;
}

// Polls until the token's event has fired; EFI_TIMEOUT when the wait is over, EFI_NO_MEDIA at once when the PPPoE
// session under the connection has ended, which no TCP time-out would tell before many seconds.
EFI_STATUS HttpConnection::Await(const bool& done, Event::Duration wait) {
    bool lost = false;
    const EFI_STATUS status = PollUntil([&] { return done || (lost = endpoint_.linkUp && !endpoint_.linkUp()); }, wait,
                                        [this] { tcp_->Poll(tcp_); });
    if (!lost) return status;
    NetDebugPrint(u"HTTP link lost\n");
    return EFI_NO_MEDIA;
}

// A server may close a connection that it kept, after the last response or while it lay idle.
bool HttpConnection::StillOpen() const {
    if (tcp_ == nullptr) return false;
    EFI_TCP4_CONNECTION_STATE state = Tcp4StateEstablished;
    if (EFI_ERROR(tcp_->GetModeData(tcp_, &state, nullptr, nullptr, nullptr, nullptr))) return true;
    return state == Tcp4StateEstablished;
}

EFI_STATUS HttpConnection::HttpTransmit() {
    const std::string_view request = request_;
    usable_ = false;  // until the response has been read whole
    answered_ = false;
    NetDebugPrint(u"TransferData = %a\n", request);
    NetDebugPrint(u"Tcp4pack->TxData.DataLength = %d\n", request.size());
    sent_ = false;
    EFI_TCP4_TRANSMIT_DATA data{.Push = true, .DataLength = static_cast<uint32_t>(request.size()), .FragmentCount = 1};
    data.FragmentTable[0] = {static_cast<uint32_t>(request.size()), const_cast<char*>(request.data())};
    EFI_TCP4_IO_TOKEN token{{sentEvent_.Get(), EFI_NOT_READY}};
    token.Packet.TxData = &data;
    const EFI_STATUS status = tcp_->Transmit(tcp_, &token);
    NetDebugPrint(u"HttpTransmit Status = %r\n", status);
    RETURN_IF_ERROR(status);
    // The token and its data live here, so the driver must be done with them before we return.
    if (const EFI_STATUS waited = Await(sent_, kSilenceWait); EFI_ERROR(waited)) {
        tcp_->Cancel(tcp_, &token.CompletionToken);
        return waited;
    }
    NetDebugPrint(u"Tcp4pack->TxFlag set\n");
    NetDebugPrint(u"Tcp4pack->TransmitToken.CompletionToken.Status = %X\n", token.CompletionToken.Status);
    return token.CompletionToken.Status;
}

EFI_STATUS HttpConnection::HTTP_GET(std::string_view host, std::string_view path) {
    auto request = BuildGetRequest(host, path);
    RETURN_IF_ERROR(request.Status());
    request_ = std::move(*request);
    // A connection that the server closed, or said it would close, carries no second request: a new one does.
    if (!Usable()) {
        if (tcp_ != nullptr) NetDebugPrint(u"HTTP connection closed, connecting again\n");
        Disconnect();
        RETURN_IF_ERROR(Connect());
    }
    const EFI_STATUS status = HttpTransmit();
    if (EFI_ERROR(status)) NetDebugPrint(u"GET Fail\n");
    return status;
}

Result<Buffer> HttpConnection::HTTP_RecieveFile(DownloadProgress* progress) {
    const ScopeExit reset([progress] {
        if (progress != nullptr) progress->expected = progress->received = 0;
    });
    auto result = Receive(progress);
    if (!result && served_ != 0 && !answered_ &&
        (result.Status() == EFI_CONNECTION_FIN || result.Status() == EFI_CONNECTION_RESET)) {
        NetDebugPrint(u"HTTP connection closed, connecting again\n");
        Disconnect();
        EFI_STATUS status = Connect();
        if (!EFI_ERROR(status)) status = HttpTransmit();
        result = EFI_ERROR(status) ? Result<Buffer>(Error(status)) : Receive(progress);
    }
    if (result) ++served_;
    NetDebugPrint(u"ReceiveFile fin, Status = %r\n", result.Status());
    return result;
}

Result<Buffer> HttpConnection::Get(std::string_view host, std::string_view path, DownloadProgress* progress) {
    RETURN_IF_ERROR(HTTP_GET(host, path));
    return HTTP_RecieveFile(progress);
}

// The response to the request just sent, as far as the server sends it.
Result<Buffer> HttpConnection::Receive(DownloadProgress* progress) {
    NetDebugPrint(u"HTTP ReceiveFile1\n");

    HttpResponseReader reader;
    bool closed = false;
    std::vector<uint8_t> segment(kSegmentSize);
    for (bool first = true;
         reader.GetState() == HttpResponseReader::State::Header || reader.GetState() == HttpResponseReader::State::Body;
         first = false) {
        received_ = false;
        EFI_TCP4_RECEIVE_DATA data{.DataLength = kSegmentSize, .FragmentCount = 1};
        data.FragmentTable[0] = {kSegmentSize, segment.data()};
        EFI_TCP4_IO_TOKEN token{{receivedEvent_.Get(), EFI_NOT_READY}};
        token.Packet.RxData = &data;
        EFI_STATUS status = tcp_->Receive(tcp_, &token);
        if (EFI_ERROR(status) && status != EFI_CONNECTION_FIN) {
            if (first) {
                NetDebugPrint(u"HTTP Receive Fail: %r\n", status);
            } else {
                NetDebugPrint(u"Fail1\n");
            }
            return Error(status);
        }
        if (!EFI_ERROR(status)) {
            status = Await(received_, kSilenceWait);
            if (EFI_ERROR(status)) tcp_->Cancel(tcp_, &token.CompletionToken);
        }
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
        answered_ = true;
        reader.Feed(Bytes(segment).first(data.FragmentTable[0].FragmentLength));
        if (header && reader.GetState() != HttpResponseReader::State::Header) LogHeader(reader);
        if (progress != nullptr) {
            progress->expected = reader.ExpectedSize();
            progress->received = reader.ReceivedSize();
            if (progress->changed) progress->changed();
        }
    }
    if (reader.GetState() != HttpResponseReader::State::Done) return Error(reader.Failure());
    usable_ = !closed && reader.KeepAlive();
    return reader.TakeBody();
}

}  // namespace foyer
