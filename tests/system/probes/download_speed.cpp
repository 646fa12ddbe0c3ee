// Takes the driver's place to time one file fetched through the driver's HTTP client against the same request read
// by a bare TCP receive loop, over the card's TCP driver, several times in turn. The address is "station=<a.b.c.d>",
// the server's "server=<a.b.c.d>", the file "path=/<name>". Logs the fastest of each:
//   "probe: download bytes=<body> http=<ticks> tcp=<ticks> received=<bytes>", or "probe: download failed <status>".
#include <algorithm>
#include <string>

#include "base/event.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"
#include "uefi/tcp4.h"
#include "update/net/http_client.h"

namespace {

using namespace foyer;
using board::Log;

constexpr int kRounds = 5;
constexpr size_t kSegmentSize = 64 * 1024;
constexpr Event::Duration kGiveUp = std::chrono::seconds(60);
constexpr EFI_IPv4_ADDRESS kSubnetMask = {{255, 255, 255, 0}};

std::optional<EFI_IPv4_ADDRESS> AddressOption(std::string_view name) {
    const auto text = board::Option(name);
    if (!text) return std::nullopt;
    EFI_IPv4_ADDRESS address{};
    size_t part = 0;
    for (size_t start = 0; start <= text->size() && part < sizeof(address.Addr); ++part) {
        const size_t end = std::min(text->find('.', start), text->size());
        const auto value = ParseUnsigned(text->substr(start, end - start), 10);
        if (!value || *value > 0xFF) return std::nullopt;
        address.Addr[part] = static_cast<uint8_t>(*value);
        start = end + 1;
    }
    return part == sizeof(address.Addr) ? std::optional(address) : std::nullopt;
}

// One TCP connection, its events polled: the least that a download can do.
class BareConnection {
public:
    ~BareConnection() {
        if (!tcp_) return;
        tcp_->Configure(tcp_, nullptr);
        binding_->DestroyChild(binding_, child_);
    }

    EFI_STATUS Open(EFI_HANDLE controller, const HttpEndpoint& endpoint) {
        binding_ = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID);
        if (!binding_) return EFI_NOT_FOUND;
        RETURN_IF_ERROR(binding_->CreateChild(binding_, &child_));
        tcp_ = HandleProtocol<EFI_TCP4_PROTOCOL>(child_);
        if (!tcp_) return EFI_NOT_FOUND;
        EFI_TCP4_CONFIG_DATA config{.TimeToLive = 64,
                                    .AccessPoint = {.StationAddress = endpoint.station,
                                                    .SubnetMask = endpoint.subnetMask,
                                                    .RemoteAddress = endpoint.server,
                                                    .RemotePort = kHttpPort,
                                                    .ActiveFlag = true}};
        RETURN_IF_ERROR(tcp_->Configure(tcp_, &config));
        EFI_TCP4_CONNECTION_TOKEN token{{event_.Get(), EFI_NOT_READY}};
        RETURN_IF_ERROR(tcp_->Connect(tcp_, &token));
        RETURN_IF_ERROR(Await());
        return token.CompletionToken.Status;
    }

    EFI_STATUS Send(std::string_view request) {
        EFI_TCP4_TRANSMIT_DATA data{
            .Push = true, .DataLength = static_cast<uint32_t>(request.size()), .FragmentCount = 1};
        data.FragmentTable[0] = {static_cast<uint32_t>(request.size()), const_cast<char*>(request.data())};
        EFI_TCP4_IO_TOKEN token{{event_.Get(), EFI_NOT_READY}};
        token.Packet.TxData = &data;
        RETURN_IF_ERROR(tcp_->Transmit(tcp_, &token));
        RETURN_IF_ERROR(Await());
        return token.CompletionToken.Status;
    }

    // Counts what arrives until the server closes the connection.
    Result<size_t> ReceiveAll() {
        std::vector<uint8_t> segment(kSegmentSize);
        size_t received = 0;
        for (;;) {
            EFI_TCP4_RECEIVE_DATA data{.DataLength = kSegmentSize, .FragmentCount = 1};
            data.FragmentTable[0] = {kSegmentSize, segment.data()};
            EFI_TCP4_IO_TOKEN token{{event_.Get(), EFI_NOT_READY}};
            token.Packet.RxData = &data;
            EFI_STATUS status = tcp_->Receive(tcp_, &token);
            if (!EFI_ERROR(status)) status = Await();
            if (!EFI_ERROR(status)) status = token.CompletionToken.Status;
            if (status == EFI_CONNECTION_FIN || status == EFI_CONNECTION_RESET) return received;
            RETURN_IF_ERROR(status);
            received += data.DataLength;
        }
    }

private:
    EFI_STATUS Await() {
        auto timer = Event::Timer();
        RETURN_IF_ERROR(timer.Status());
        RETURN_IF_ERROR(timer->StartOnce(kGiveUp));
        while (!done_) {
            if (timer->Check()) return EFI_TIMEOUT;
            tcp_->Poll(tcp_);
        }
        done_ = false;
        return EFI_SUCCESS;
    }

    bool done_ = false;
    Event event_ = Event::OnSignal([this] { done_ = true; }).ValueOr({});
    EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
    EFI_HANDLE child_ = nullptr;
    EFI_TCP4_PROTOCOL* tcp_ = nullptr;
};

struct Timed {
    uint64_t ticks;
    size_t bytes;
};

Result<Timed> ThroughTcp(EFI_HANDLE controller, const HttpEndpoint& endpoint, std::string_view host,
                         std::string_view path) {
    const uint64_t start = ReadTimeStampCounter();
    BareConnection connection;
    if (const EFI_STATUS status = connection.Open(controller, endpoint); EFI_ERROR(status)) {
        Log("probe: download connects to nothing, %zx", status);
        return Error(status);
    }
    // HTTP/1.0, so that the server closes the connection after the file, and the loop needs to read nothing.
    const std::string request =
        std::string("GET ").append(path).append(" HTTP/1.0\r\nHost: ").append(host).append("\r\n\r\n");
    RETURN_IF_ERROR(connection.Send(request));
    const auto received = connection.ReceiveAll();
    RETURN_IF_ERROR(received.Status());
    return Timed{ReadTimeStampCounter() - start, *received};
}

Result<Timed> ThroughHttp(EFI_HANDLE controller, const HttpEndpoint& endpoint, std::string_view host,
                          std::string_view path) {
    const uint64_t start = ReadTimeStampCounter();
    auto connection = HttpConnection::Open(controller, endpoint);
    RETURN_IF_ERROR(connection.Status());
    const auto body = (*connection)->Get(host, path);
    RETURN_IF_ERROR(body.Status());
    return Timed{ReadTimeStampCounter() - start, body->size()};
}

EFI_STATUS TimeDownloads() {
    const auto station = AddressOption("station");
    const auto server = AddressOption("server");
    const auto path = board::Option("path");
    const std::vector<EFI_HANDLE> cards = LocateHandles(EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (!station || !server || !path) {
        Log("probe: download wants station=, server= and path=");
        return EFI_INVALID_PARAMETER;
    }
    if (cards.empty()) {
        Log("probe: download finds no TCP driver");
        return EFI_NOT_FOUND;
    }
    const HttpEndpoint endpoint{.station = *station, .subnetMask = kSubnetMask, .server = *server};
    const std::string host = std::string(*board::Option("server"));

    Timed http{UINT64_MAX, 0}, tcp{UINT64_MAX, 0};
    for (int round = 0; round < kRounds; ++round) {
        const auto bare = ThroughTcp(cards.front(), endpoint, host, *path);
        RETURN_IF_ERROR(bare.Status());
        const auto client = ThroughHttp(cards.front(), endpoint, host, *path);
        RETURN_IF_ERROR(client.Status());
        if (bare->ticks < tcp.ticks) tcp = *bare;
        if (client->ticks < http.ticks) http = *client;
    }
    Log("probe: download bytes=%zu http=%llu tcp=%llu received=%zu", http.bytes,
        static_cast<unsigned long long>(http.ticks), static_cast<unsigned long long>(tcp.ticks), tcp.bytes);
    return EFI_SUCCESS;
}

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    const EFI_STATUS status = TimeDownloads();
    if (EFI_ERROR(status)) Log("probe: download failed %zx", status);
    return status;
}
