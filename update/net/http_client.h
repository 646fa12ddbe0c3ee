// GET over one TCP connection to port 80 of the download server.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/buffer.h"
#include "base/event.h"
#include "update/net/dhcp_setup.h"
#include "update/net/network_interfaces.h"

struct EFI_TCP4_PROTOCOL;

namespace foyer {

struct HttpEndpoint {
    EFI_IPv4_ADDRESS station;
    EFI_IPv4_ADDRESS subnetMask;
    const AddressRecord* routes = nullptr;
    EFI_IPv4_ADDRESS server;
    // Whether the link under the connection is still there, where another layer can lose it (a PPPoE session).
    std::function<bool()> linkUp;
};

// How far a transfer is; a timer may read it while the transfer runs.
struct DownloadProgress {
    std::atomic<uint64_t> expected = 0;
    std::atomic<uint64_t> received = 0;
    std::function<void()> changed;  // after each segment, between polls
};

inline constexpr uint16_t kHttpPort = 80;

// The connection to the download server. It is kept for the next request while the server keeps it; once the server
// has closed it, or said that it would, the next request goes over a new one.
class HttpConnection {
public:
    // Connected, or the failure of the connect. The endpoint's routes must outlive the connection.
    static Result<std::unique_ptr<HttpConnection>> Open(EFI_HANDLE controller, const HttpEndpoint& endpoint);
    ~HttpConnection();

    // Sends the request, over a new connection when the open one is no longer kept.
    EFI_STATUS HTTP_GET(std::string_view host, std::string_view path);
    // The body of the 200 response to it. Should the server have closed a kept connection before the request reached
    // it, the request goes again over a new one.
    Result<Buffer> HTTP_RecieveFile(DownloadProgress* progress = nullptr);
    // Both.
    Result<Buffer> Get(std::string_view host, std::string_view path, DownloadProgress* progress = nullptr);
    // Whether the next request can go over the connection that is open now.
    bool Usable() const { return usable_ && StillOpen(); }
    // Closes the connection and releases its child; the close's failure, when it has one.
    EFI_STATUS Disconnect();

private:
    HttpConnection(EFI_HANDLE controller, const HttpEndpoint& endpoint);
    EFI_STATUS Connect();
    EFI_STATUS InitializeInstanceData();
    EFI_STATUS Configure();
    void CloseChild();
    bool StillOpen() const;
    EFI_STATUS Await(const bool& done, Event::Duration wait);
    EFI_STATUS HttpTransmit();
    Result<Buffer> Receive(DownloadProgress* progress);

    EFI_HANDLE controller_;
    HttpEndpoint endpoint_;
    NetChild child_;
    EFI_TCP4_PROTOCOL* tcp_ = nullptr;  // the child's
    bool configured_ = false;
    // One event for each kind of token, set up with the child; its notify sets the flag beside it.
    Event connectEvent_, sentEvent_, receivedEvent_, closeEvent_;
    bool connected_ = false, sent_ = false, received_ = false, closed_ = false;
    bool usable_ = false;    // the server keeps the connection after the last response
    bool answered_ = false;  // some of the response to the last request has come
    unsigned served_ = 0;    // responses over the open connection
    std::string request_;    // the last one sent
};

}  // namespace foyer
