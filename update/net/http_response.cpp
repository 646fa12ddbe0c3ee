#include "update/net/http_response.h"

#include <algorithm>

#include "base/text.h"

namespace foyer {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr size_t kMaxHeader = 16 * 1024;  // far beyond what a file server sends
constexpr unsigned kHttpOk = 200;
// The body's buffer grows with what has arrived, never with what the header claims alone.
constexpr size_t kFirstBodyBuffer = 64 * 1024;

bool IsTokenSafe(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// One of a header's comma-separated tokens, in any case.
bool HasToken(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (EqualsIgnoringCase(Trim(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

Result<std::string> BuildGetRequest(std::string_view host, std::string_view path) {
    if (!IsTokenSafe(host) || !IsTokenSafe(path) || path.front() != '/') return Error(EFI_INVALID_PARAMETER);
    std::string request;
    request.append("GET ").append(path).append(" HTTP/1.1\r\n");
    request.append("Accept: */*\r\n");
    request.append("Accept-Encoding: identity\r\n");
    request.append("Host: ").append(host).append("\r\n");
    request.append("Connection: Keep-Alive\r\n\r\n");
    if (request.size() >= kMaxHttpRequest) return Error(EFI_BAD_BUFFER_SIZE);
    return request;
}

unsigned GetResponseCode(std::string_view text) {
    const size_t start = text.find("HTTP/");
    constexpr size_t kCodeOffset = 9;  // "HTTP/1.1 "
    if (start == std::string_view::npos || text.size() < start + kCodeOffset + 3) return 0;
    const auto code = ParseUnsigned(text.substr(start + kCodeOffset, 3));
    return code ? static_cast<unsigned>(*code) : 0;
}

HttpResponseReader::State HttpResponseReader::Fail(EFI_STATUS why) {
    failure_ = why;
    body_ = Buffer();
    return state_ = State::Failed;
}

HttpResponseReader::State HttpResponseReader::Feed(Bytes segment) {
    if (state_ == State::Header) {
        const size_t searchFrom = header_.size() >= 3 ? header_.size() - 3 : 0;
        header_.append(reinterpret_cast<const char*>(segment.data()), segment.size());
        const size_t end = header_.find(kHeaderEnd, searchFrom);
        if (end == std::string::npos) {
            if (header_.size() > kMaxHeader) return Fail(EFI_PROTOCOL_ERROR);
            return state_;
        }
        const size_t bodyAt = end + kHeaderEnd.size();
        const std::string rest = header_.substr(bodyAt);
        header_.resize(end + 2);  // keep the last header's line end
        if (ParseHeader() != State::Body) return state_;
        segment = AsBytes(rest);
        if (state_ == State::Body && expected_ == 0 && segment.empty()) return state_ = State::Done;
        return Feed(segment);
    }
    if (state_ != State::Body) {
        if (segment.empty()) return state_;
        return Fail(EFI_PROTOCOL_ERROR);
    }
    // More than the announced length: what the server sends is not the body that it named, so none of it is taken.
    if (segment.size() > expected_ - received_) return Fail(EFI_PROTOCOL_ERROR);
    if (const EFI_STATUS status = MakeRoom(segment.size()); EFI_ERROR(status)) return Fail(status);
    CopyBytes(MutableBytes(body_).subspan(received_), segment);
    received_ += segment.size();
    if (received_ == expected_) state_ = State::Done;
    return state_;
}

HttpResponseReader::State HttpResponseReader::Close() {
    if (state_ != State::Done && state_ != State::Failed) return Fail(EFI_CONNECTION_FIN);
    return state_;
}

// Only a status line that begins the reply, and header lines of a name and a value, are read: "HTTP/" found anywhere
// else, or a line that is neither, is no reply of an HTTP/1 server.
HttpResponseReader::State HttpResponseReader::ParseHeader() {
    std::string_view rest = header_;
    const size_t lineEnd = rest.find("\r\n");
    const std::string_view statusLine = rest.substr(0, lineEnd);
    if (!statusLine.starts_with("HTTP/1.")) return Fail(EFI_PROTOCOL_ERROR);
    keepAlive_ = !statusLine.starts_with("HTTP/1.0");
    statusCode_ = GetResponseCode(statusLine);
    if (statusCode_ != kHttpOk) return Fail(statusCode_ == 404 ? EFI_NOT_FOUND : EFI_PROTOCOL_ERROR);
    rest.remove_prefix(lineEnd + 2);

    std::optional<uint64_t> length;
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return Fail(EFI_PROTOCOL_ERROR);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "Content-Length")) {
            const auto parsed = ParseUnsigned(value);
            // Two different lengths leave no way to know where the body ends.
            if (!parsed || (length && *length != *parsed)) return Fail(EFI_PROTOCOL_ERROR);
            length = parsed;
        } else if (EqualsIgnoringCase(name, "Connection")) {
            if (HasToken(value, "close")) keepAlive_ = false;
            if (HasToken(value, "keep-alive")) keepAlive_ = true;
        } else if (EqualsIgnoringCase(name, "Transfer-Encoding") || EqualsIgnoringCase(name, "Content-Encoding")) {
            if (!EqualsIgnoringCase(value, "identity")) return Fail(EFI_UNSUPPORTED);
        }
    }
    if (!length) return Fail(EFI_PROTOCOL_ERROR);
    expected_ = *length;
    return state_ = State::Body;
}

// Doubles the buffer, up to the announced length, so that it holds `incoming` more bytes.
EFI_STATUS HttpResponseReader::MakeRoom(size_t incoming) {
    const uint64_t needed = received_ + incoming;
    if (needed <= body_.size()) return EFI_SUCCESS;
    const uint64_t grown = std::max({needed, uint64_t{2} * body_.size(), uint64_t{kFirstBodyBuffer}});
    return body_.Resize(std::min(grown, expected_));
}

}  // namespace foyer
