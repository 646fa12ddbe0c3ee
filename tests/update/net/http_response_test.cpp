#include "update/net/http_response.h"

#include <gtest/gtest.h>

namespace foyer::test {
namespace {

using State = HttpResponseReader::State;

Bytes Text(std::string_view text) {
    return AsBytes(text);
}

TEST(HttpRequest, AsksForTheIdentityAndRefusesWhatCouldChangeTheRequest) {
    const auto request = BuildGetRequest("dl.example.com", "/pub/a.idx");
    ASSERT_TRUE(request);
    EXPECT_EQ(*request,
              "GET /pub/a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\nHost: dl.example.com\r\n"
              "Connection: Keep-Alive\r\n\r\n");
    for (const auto& [host, path] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"h", "/a b"}, {"h", "/a\r\nX: y"}, {"h", "relative"}, {"", "/a"}, {"h\r\n", "/a"}}) {
        EXPECT_FALSE(BuildGetRequest(host, path)) << path;
    }
    EXPECT_EQ(BuildGetRequest("h", "/" + std::string(kMaxHttpRequest, 'a')).Status(), EFI_BAD_BUFFER_SIZE);
}

TEST(HttpResponse, ReassemblesAHeaderAndBodySplitAnywhere) {
    const std::string response = "HTTP/1.1 200 OK\r\nServer: test\r\ncontent-length: 10\r\n\r\n0123456789";
    for (size_t split = 1; split < response.size(); ++split) {
        HttpResponseReader reader;
        reader.Feed(Text(std::string_view(response).substr(0, split)));
        EXPECT_EQ(reader.Feed(Text(std::string_view(response).substr(split))), State::Done) << split;
        EXPECT_EQ(reader.StatusCode(), 200u);
        const Buffer body = reader.TakeBody();
        EXPECT_EQ(std::string(body.begin(), body.end()), "0123456789");
    }
}

TEST(HttpResponse, CountsTheBodyAsItArrives) {
    HttpResponseReader reader;
    reader.Feed(Text("HTTP/1.1 200 OK\r\nContent-Length: 8192\r\n\r\n"));
    EXPECT_EQ(reader.ExpectedSize(), 8192u);
    const std::vector<uint8_t> segment(4096, 0x5A);
    EXPECT_EQ(reader.Feed(segment), State::Body);
    EXPECT_EQ(reader.ReceivedSize(), 4096u);
    EXPECT_EQ(reader.Feed(segment), State::Done);
    EXPECT_EQ(reader.ReceivedSize(), 8192u);
}

TEST(HttpResponse, FailsOnWhatItCannotDeliverWhole) {
    struct Case {
        const char* response;
        EFI_STATUS failure;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", EFI_NOT_FOUND},
        {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n", EFI_PROTOCOL_ERROR},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nbody", EFI_PROTOCOL_ERROR},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Encoding: gzip\r\n\r\nbody", EFI_UNSUPPORTED},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\nbody", EFI_UNSUPPORTED},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 5\r\n\r\nbody", EFI_PROTOCOL_ERROR},
        {"HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\nbody", EFI_PROTOCOL_ERROR},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nbody", EFI_PROTOCOL_ERROR},
        {"SSH-2.0-OpenSSH\r\n\r\n", EFI_PROTOCOL_ERROR},
    };
    for (const Case& c : cases) {
        HttpResponseReader reader;
        EXPECT_EQ(reader.Feed(Text(c.response)), State::Failed) << c.response;
        EXPECT_EQ(reader.Failure(), c.failure) << c.response;
    }
}

TEST(HttpResponse, AnEarlyCloseIsAFailureAndAnEmptyBodyIsNot) {
    HttpResponseReader cut;
    cut.Feed(Text("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234"));
    EXPECT_EQ(cut.Close(), State::Failed);
    EXPECT_EQ(cut.Failure(), EFI_CONNECTION_FIN);

    HttpResponseReader empty;
    EXPECT_EQ(empty.Feed(Text("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")), State::Done);
    EXPECT_EQ(empty.Close(), State::Done);
}

}  // namespace
}  // namespace foyer::test
