#include "update/net/http_client.h"

#include <gmock/gmock.h>

#include "base/firmware.h"
#include "base/protocol.h"
#include "foyer/network_interfaces.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/debug_listener.h"
#include "tests/update/net/fake_tcp.h"
#include "update/net/network_interfaces.h"

namespace foyer::test {
namespace {

const HttpEndpoint& kEndpoint = kHttpEndpoint;

using Http = FirmwareTest;

TEST_F(Http, FetchesOneFileAfterAnotherOverOneConnection) {
    FakeTcp tcp;
    const std::string body(10000, 'Z');
    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-", "Length: 10000\r\n\r\n" + body.substr(0, 5000), body.substr(5000)};
    auto connection = HttpConnection::Open(tcp.card, kEndpoint);
    ASSERT_TRUE(connection);
    EXPECT_EQ(tcp.access.RemotePort, 80);
    EXPECT_EQ(tcp.access.RemoteAddress, kEndpoint.server);
    DownloadProgress progress;
    uint64_t largestStep = 0, last = 0;
    progress.changed = [&] {
        largestStep = std::max(largestStep, progress.received - last);
        last = progress.received;
    };
    for (int i = 0; i < 2; ++i) {
        last = 0;
        const auto received = (*connection)->Get("dl.example.com", "/pub/a.zip", &progress);
        ASSERT_TRUE(received) << i;
        EXPECT_EQ(std::string(received->begin(), received->end()), body);
        EXPECT_EQ(progress.received, 0u);
    }
    EXPECT_EQ(largestStep, 4096u);  // a segment at a time
    ASSERT_EQ(tcp.requests.size(), 2u);
    EXPECT_THAT(tcp.requests[0], testing::StartsWith("GET /pub/a.zip HTTP/1.1\r\n"));
    EXPECT_THAT(tcp.requests[0], testing::HasSubstr("Accept-Encoding: identity\r\n"));
    connection->reset();
    EXPECT_EQ(tcp.closes, 1);
    EXPECT_EQ(tcp.children, 0);
}

TEST_F(Http, AnEarlyCloseFailsAndTheNextRequestGoesOverANewConnection) {
    FakeTcp tcp;
    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part"};
    tcp.closeWhenDone = true;
    auto connection = HttpConnection::Open(tcp.card, kEndpoint);
    ASSERT_TRUE(connection);
    EXPECT_EQ((*connection)->Get("h", "/a").Status(), EFI_CONNECTION_FIN);
    EXPECT_FALSE((*connection)->Usable());
    EXPECT_EQ((*connection)->Get("h", "/a").Status(), EFI_CONNECTION_FIN);
    EXPECT_EQ(tcp.requests.size(), 2u);
    EXPECT_EQ(tcp.connects, 2);
    EXPECT_EQ(tcp.children, 1);  // the first is gone
}

// Servers that end a connection after one response: by their word, by the version they speak, or by a FIN after the
// body that the client has not read when it asks again.
TEST_F(Http, AServerThatClosesAfterEachResponseGetsANewConnectionForTheNext) {
    const struct {
        const char* name;
        std::string header;
        bool saysClose;
    } servers[] = {
        {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 5\r\n\r\n", true},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n", true},
        {"HTTP/1.0 keeping it", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 5\r\n\r\n", false},
        {"FIN unannounced", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", false},
    };
    for (const auto& [name, header, saysClose] : servers) {
        SCOPED_TRACE(name);
        FakeTcp tcp;
        tcp.segments = {header + "hello"};
        tcp.closeWhenDone = true;
        auto connection = HttpConnection::Open(tcp.card, kEndpoint);
        ASSERT_TRUE(connection);
        for (int i = 0; i < 2; ++i) {
            const auto body = (*connection)->Get("h", "/a");
            ASSERT_TRUE(body) << i << ": " << body.Status();
            EXPECT_EQ(std::string(body->begin(), body->end()), "hello");
            if (saysClose) EXPECT_FALSE((*connection)->Usable());
            tcp.serverClosed = true;  // its FIN has come by now
        }
        EXPECT_EQ(tcp.connects, 2);
        EXPECT_EQ(tcp.requests.size(), 2u);
    }
}

// The FIN of a kept connection may cross our next request: that request goes again, over a new connection.
TEST_F(Http, AKeptConnectionThatTheServerClosedMeanwhileTakesTheRequestOverANewOne) {
    FakeTcp tcp;
    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"};
    auto connection = HttpConnection::Open(tcp.card, kEndpoint);
    ASSERT_TRUE(connection);
    ASSERT_TRUE((*connection)->Get("h", "/a"));
    tcp.closesIdle = true;
    const auto body = (*connection)->Get("h", "/b");
    ASSERT_TRUE(body) << body.Status();
    EXPECT_EQ(std::string(body->begin(), body->end()), "hello");
    EXPECT_EQ(tcp.connects, 2);
    EXPECT_EQ(tcp.requests.size(), 3u);
}

// A PPPoE session that the peer ends takes the connection with it: the transfer ends then, without waiting out the
// silence.
TEST_F(Http, ALinkThatGoesEndsTheTransferAtOnce) {
    FakeTcp tcp;
    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nthe first part"};
    bool up = true;
    HttpEndpoint endpoint = kEndpoint;
    endpoint.linkUp = [&up] { return up; };
    auto connection = HttpConnection::Open(tcp.card, endpoint);
    ASSERT_TRUE(connection);
    DownloadProgress progress;
    progress.changed = [&up] { up = false; };
    const Duration before = Uptime();
    EXPECT_EQ((*connection)->Get("h", "/a", &progress).Status(), EFI_NO_MEDIA);
    EXPECT_LT(Uptime() - before, 1s);
}

TEST_F(Http, ASilentServerTimesOutAndANotFoundIsSaid) {
    FakeTcp tcp;
    auto connection = HttpConnection::Open(tcp.card, kEndpoint);
    ASSERT_TRUE(connection);
    const Duration before = Uptime();
    EXPECT_EQ((*connection)->Get("h", "/a").Status(), EFI_TIMEOUT);
    EXPECT_LT(Uptime() - before, 31s);

    tcp.segments = {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"};
    auto again = HttpConnection::Open(tcp.card, kEndpoint);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->Get("h", "/a").Status(), EFI_NOT_FOUND);
}

// Through the interface's members: the child is the driver's while it is open, each route goes in after the
// configuration, and the texts tell the steps in the order they are taken.
TEST_F(Http, TheInterfaceLogsEachStepOfConnectingFetchingAndClosing) {
    FakeTcp tcp;
    DebugListener listener;
    ASSERT_TRUE(InstallNetworkInterfaces());
    auto& http = *HandleProtocol<NetHttpProtocol>(NetworkInterfaceHandle());
    SharedNetAddresses().ServerAddress = kEndpoint.server;
    NetRoute routes[] = {{{}, {}, {{192, 168, 7, 1}}}, {{}, {}, {}}};
    NetAddressRecord record{kEndpoint.station, kEndpoint.subnetMask, 2, routes};
    void* client = nullptr;
    ASSERT_EQ(http.HTTPInit(&http, &client, kEndpoint.station, kEndpoint.subnetMask), EFI_SUCCESS);
    ASSERT_EQ(http.HTTPConnect(&http, tcp.card, &record, client), EFI_SUCCESS);
    const auto openings = ProtocolOpenings(tcp.child, EFI_TCP4_PROTOCOL::kGuid);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].AgentHandle, ImageHandle());
    EXPECT_EQ(openings[0].Attributes, EFI_OPEN_PROTOCOL_BY_DRIVER);

    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nabcdefgh"};
    ASSERT_EQ(http.GET_Idx(&http, client, "dl.example.com", "/idx/KRG.idx"), EFI_SUCCESS);
    tcp.segments = {"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nabc", "defgh"};
    tcp.failingReceive = tcp.receives + 1;
    EXPECT_EQ(http.GET_Idx(&http, client, "dl.example.com", "/idx/KRG.idx"), EFI_DEVICE_ERROR);
    tcp.closeFails = EFI_DEVICE_ERROR;
    EXPECT_EQ(http.Disconnect(&http, client), EFI_DEVICE_ERROR);
    EXPECT_EQ(tcp.children, 0);
    EXPECT_TRUE(ProtocolOpenings(tcp.child, EFI_TCP4_PROTOCOL::kGuid).empty());

    const std::string rule(55, '~');
    DebugListener::ExpectInOrder({
        "HTTP Connect\n",
        "Open Protocol\n",
        "DeviceHandle=",
        "Locate Tcp4 Binding Protocol\n",
        "Create Tcp Instance\n",
        "Open Tcp Protocol\n",
        "Initialize Instance Data\n",
        "Configure Instance\n",
        "RemoteAddr = 203.0.113.80 \n",
        "RemotePort = 80\n",
        "HTTP Route\n",
        "RouteTableSize=2\n",
        "SubnetAddress[0]=0\n",
        "SubnetMask[0]=0\n",
        "GatewayAddress[0]=107a8c0\n",
        "TCP Connect\n",
        "Tcp4->Connect success\n",
        "HTTP Start\n",
        "HTTP ReceiveFile1\n",
        rule + "\nHTTP/1.1 200 OK\r\n",
        "GetResponseCode 2 code = 200\n",
        "MediaDataSize = 8\n",
        rule + "\nHTTP/1.1 200 OK\r\n",
        "61 62 63 64\n",
        "ReceiveFile fin, Status = EFI_SUCCESS\n",
        "HTTP_RecieveFile end, Status = EFI_SUCCESS\n",
        "contentBufferSize = 8\n",
        "Final (HTTPptr->IdexDataptr)->Version = 0315\n",  // no release in it
        "Final (HTTPptr->IdexDataptr)->ROMPath = \n",
        "HTTP ReceiveFile1\n",
        "Fail1\n",
        "ReceiveFile fin, Status = EFI_DEVICE_ERROR\n",
        "HTTP_RecieveFile end, Status = EFI_DEVICE_ERROR\n",
        "contentBufferSize = 0\n",
        "Debug: Close TCP4 Protocol\n",
        "Debug: Destroy child\n",
        "Debug: Destroy child success\n",
    });
}

}  // namespace
}  // namespace foyer::test
