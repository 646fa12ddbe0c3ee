// GET over one TCP connection to port 80 of the download server.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "base/buffer.h"
#include "update/net/dhcp_setup.h"

struct EFI_TCP4_PROTOCOL;
struct EFI_SERVICE_BINDING_PROTOCOL;

namespace foyer {

struct HttpEndpoint {
    EFI_IPv4_ADDRESS station;
    EFI_IPv4_ADDRESS subnetMask;
    const AddressRecord* routes = nullptr;
    EFI_IPv4_ADDRESS server;
};

// How far a transfer is; a timer may read it while the transfer runs.
struct DownloadProgress {
    std::atomic<uint64_t> expected = 0;
    std::atomic<uint64_t> received = 0;
    std::function<void()> changed;  // after each segment, between polls
};

inline constexpr uint16_t kHttpPort = 80;

class HttpConnection {
public:
    // Connected, or the failure of the connect.
    static Result<std::unique_ptr<HttpConnection>> Open(EFI_HANDLE controller, const HttpEndpoint& endpoint);
    ~HttpConnection();

    // The body of a 200 response. A connection that the server closed, or that a failed transfer left in an unknown
    // state, takes no further request.
    Result<Buffer> Get(std::string_view host, std::string_view path, DownloadProgress* progress = nullptr);
    bool Usable() const { return usable_; }

private:
    HttpConnection() = default;
    EFI_STATUS Send(std::string_view request);
    Result<Buffer> Receive(DownloadProgress* progress);

    EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
    EFI_HANDLE child_ = nullptr;
    EFI_TCP4_PROTOCOL* tcp_ = nullptr;
    bool usable_ = false;
};

}  // namespace foyer
