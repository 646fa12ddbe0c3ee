// HTTP/1.1 as the download client speaks it: one GET, and a response read from a TCP stream in whatever pieces
// it arrives.
#pragma once

#include <string>
#include <string_view>

#include "base/buffer.h"
#include "base/result.h"

namespace foyer {

// "GET <path> HTTP/1.1" with the headers the server needs. A host or path that could change the request (a
// blank, a control character, no leading '/') or a request longer than the client's buffer is refused.
inline constexpr size_t kMaxHttpRequest = 1024;
Result<std::string> BuildGetRequest(std::string_view host, std::string_view path);

// "HTTP/1.1 404 Not Found" gives 404; 0 when the text holds no status line.
unsigned GetResponseCode(std::string_view text);

// Fed the received segments in order. The header may be split anywhere; the body must be announced by
// Content-Length and not be encoded, since we asked for the identity.
class HttpResponseReader {
public:
    enum class State { Header, Body, Done, Failed };

    // Takes one segment; fails on a malformed or unwanted response, and on bytes beyond the body.
    State Feed(Bytes segment);
    // The server closed the connection: a body that has not arrived in full is a failure.
    State Close();

    State GetState() const { return state_; }
    // The status line and the header lines, once the header has been read.
    std::string_view Header() const { return header_; }
    unsigned StatusCode() const { return statusCode_; }
    // Whether the server keeps the connection for another request: HTTP/1.1 unless it says "close", HTTP/1.0 only
    // when it says "keep-alive".
    bool KeepAlive() const { return keepAlive_; }
    EFI_STATUS Failure() const { return failure_; }  // why it failed

    // Progress for the progress box.
    uint64_t ExpectedSize() const { return expected_; }
    uint64_t ReceivedSize() const { return received_; }

    // The body as far as it has come.
    Bytes Body() const { return Bytes(body_).first(received_); }
    // The whole body once Done.
    Buffer TakeBody() { return std::move(body_); }

private:
    State Fail(EFI_STATUS why);
    State ParseHeader();
    EFI_STATUS MakeRoom(size_t incoming);

    State state_ = State::Header;
    EFI_STATUS failure_ = EFI_SUCCESS;
    std::string header_;
    unsigned statusCode_ = 0;
    bool keepAlive_ = false;
    uint64_t expected_ = 0;
    uint64_t received_ = 0;
    Buffer body_;
};

}  // namespace foyer
