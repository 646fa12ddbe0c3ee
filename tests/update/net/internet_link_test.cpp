#include "update/net/internet_link.h"

#include <cstring>
#include <gtest/gtest.h>

#include "base/protocol.h"
#include "base/text.h"
#include "foyer/network_interfaces.h"
#include "tests/firmware/firmware.h"
#include "update/net/network_interfaces.h"

namespace foyer::test {
namespace {

const EFI_HANDLE kFirstCard = reinterpret_cast<EFI_HANDLE>(0x1000);
const EFI_HANDLE kSecondCard = reinterpret_cast<EFI_HANDLE>(0x2000);
constexpr EFI_IPv4_ADDRESS kLease{{10, 0, 0, 5}}, kLeaseMask{{255, 255, 255, 0}}, kGateway{{10, 0, 0, 1}};
constexpr EFI_IPv4_ADDRESS kServer{{192, 0, 2, 80}}, kSessionAddress{{100, 64, 0, 9}}, kSessionDns{{100, 64, 0, 1}};

template <typename T>
T* PoolCopy(const T* items, size_t count) {
    void* block = nullptr;
    EXPECT_EQ(BootServices().AllocatePool(EfiBootServicesData, sizeof(T) * count, &block), EFI_SUCCESS);
    std::memcpy(block, items, sizeof(T) * count);
    return static_cast<T*>(block);
}

// Another network client behind the same five interfaces: it records what the front end asks of it and answers from
// a script, so that the front end passes only if it goes through the members.
struct FakeClient {
    static inline FakeClient* current = nullptr;

    std::vector<EFI_HANDLE> cards = {kFirstCard, kSecondCard};
    EFI_STATUS firstStart = EFI_SUCCESS;  // of the cable or of the PPPoE session on the first card
    unsigned silentLookups = 0;           // time-outs before an answer
    std::vector<EFI_HANDLE> started, stopped;
    std::string login, password;
    std::vector<NetSharedAddresses> lookups;  // as DNSInit found them
    std::vector<EFI_IPv4_ADDRESS> dnsMasks;
    std::vector<const NetAddressRecord*> dnsRoutes;
    std::optional<NetRoute> httpRoute;
    bool httpRouteless = false;
    EFI_IPv4_ADDRESS httpStation{}, httpServer{};
    std::string host, indexPath, downloadPath;
    NetHttpInstance instance;
    std::vector<DownloadIndexRecord> index = {{.Version = 1804, .ROMPath = u"old", .Name = u"1804.zip"},
                                              {.Version = 1903, .ROMPath = u"\\new", .Name = u"1903.zip"}};
    int disconnects = 0;

    static EFI_STATUS Cards(size_t* count, EFI_HANDLE** handles) {
        *count = current->cards.size();
        *handles = PoolCopy(current->cards.data(), current->cards.size());
        return EFI_SUCCESS;
    }
    template <typename Self>
    static EFI_STATUS EFIAPI DeviceHandle(Self*, size_t* count, EFI_HANDLE** handles) {
        return Cards(count, handles);
    }
    static EFI_STATUS EFIAPI Start(NetCableProtocol*, EFI_HANDLE card, NetAddressRecord* record, void*) {
        current->started.push_back(card);
        if (card == kFirstCard && EFI_ERROR(current->firstStart)) return current->firstStart;
        const NetRoute route{{}, {}, kGateway};
        *record = {kLease, kLeaseMask, 1, PoolCopy(&route, 1)};
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Stop(NetCableProtocol*) { return EFI_SUCCESS; }

    static EFI_STATUS EFIAPI PppoeInit(NetPppoeProtocol*, EFI_HANDLE card, void** context, PppoeConfigData* config) {
        current->started.push_back(card);
        current->login = config->Login_Name;
        current->password = config->Login_Password;
        *context = card;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Discovery(NetPppoeProtocol*, void* context) {
        return context == kFirstCard ? current->firstStart : EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Session(NetPppoeProtocol*, void*, EFI_IPv4_ADDRESS* address, EFI_IPv4_ADDRESS* dns) {
        *address = kSessionAddress;
        *dns = kSessionDns;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI PppoeStop(NetPppoeProtocol*, void* context) {
        current->stopped.push_back(context);
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI DnsInit(NetDnsProtocol*, void** client, EFI_IPv4_ADDRESS mask) {
        current->lookups.push_back(SharedNetAddresses());
        current->dnsMasks.push_back(mask);
        *client = current;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DnsConnect(NetDnsProtocol*, EFI_HANDLE, NetAddressRecord* record, void*) {
        current->dnsRoutes.push_back(record);
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetIPbyName(NetDnsProtocol*, void*, const char* host) {
        current->host = host;
        if (current->silentLookups > 0) {
            --current->silentLookups;
            return EFI_TIMEOUT;
        }
        SharedNetAddresses().ServerAddress = kServer;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI IndexLookup(NetDnsProtocol*, void*) { return EFI_UNSUPPORTED; }

    static EFI_STATUS EFIAPI ParseText(NetHttpProtocol*, const char16_t* text, EFI_IPv4_ADDRESS* address) {
        ParseIPv4Text(text, *address);
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI HttpInit(NetHttpProtocol*, void** client, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS) {
        current->httpStation = station;
        *client = &current->instance;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI HttpConnect(NetHttpProtocol*, EFI_HANDLE, NetAddressRecord* record, void*) {
        if (record != nullptr) current->httpRoute = record->RouteTable[0];
        current->httpRouteless = record == nullptr;
        current->httpServer = SharedNetAddresses().ServerAddress;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetIndex(NetHttpProtocol*, void* client, const char*, const char* path) {
        current->indexPath = path;
        static_cast<NetHttpInstance*>(client)->index = current->index;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Disconnect(NetHttpProtocol*, void*) {
        ++current->disconnects;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DownloadFile(NetDownloadProtocol*, void** client, const char*, const char* path,
                                          uint8_t unzip, uint8_t toUsb, void** image, uint64_t* size) {
        EXPECT_EQ(*client, &current->instance);
        EXPECT_EQ(unzip, 1);
        EXPECT_EQ(toUsb, 1);
        current->downloadPath = path;
        if (current->instance.progressChanged) current->instance.progressChanged();
        static constexpr uint8_t kImage[] = {'R', 'O', 'M'};
        *image = PoolCopy(kImage, sizeof kImage);
        *size = sizeof kImage;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Progress(NetDownloadProtocol* self, uint64_t* expected, uint64_t* received) {
        EXPECT_EQ(self->Instance, &current->instance);
        *expected = 200;
        *received = 50;
        return EFI_SUCCESS;
    }

    NetCableProtocol cable{nullptr, DeviceHandle, Start, Stop};
    NetPppoeProtocol pppoe{nullptr, nullptr, DeviceHandle, PppoeInit, Discovery, Session, PppoeStop};
    NetDnsProtocol dns{nullptr, nullptr, DeviceHandle, DnsInit, DnsConnect, GetIPbyName, IndexLookup};
    NetHttpProtocol http{nullptr,     nullptr,  nullptr, DeviceHandle, ParseText, HttpInit,
                         HttpConnect, GetIndex, nullptr, Disconnect,   nullptr};
    NetDownloadProtocol download{nullptr, DownloadFile, Progress};
};

class InternetLinkTest : public FirmwareTest {
protected:
    InternetLinkTest() {
        FakeClient::current = &client;
        EXPECT_TRUE(InstallNetworkInterfaces());
        Replace(client.cable);
        Replace(client.pppoe);
        Replace(client.dns);
        Replace(client.http);
        Replace(client.download);
    }
    ~InternetLinkTest() override {
        CloseNetwork();
        FakeClient::current = nullptr;
    }

    // Puts another record in place of the driver's own on the interfaces' handle.
    template <typename Protocol>
    void Replace(Protocol& record) {
        const EFI_HANDLE handle = NetworkInterfaceHandle();
        Protocol* own = HandleProtocol<Protocol>(handle);
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(BootServices().ReinstallProtocolInterface(handle, &Protocol::kGuid, own, &record), EFI_SUCCESS);
    }

    FakeClient client;
};

TEST_F(InternetLinkTest, DhcpGoesThroughTheMembersFromLeaseToDownload) {
    client.firstStart = EFI_DEVICE_ERROR;  // the lease comes on the second card
    client.silentLookups = 1;
    ASSERT_EQ(ConnectNetwork({.mode = ConnectionMode::Dhcp}), EFI_SUCCESS);
    EXPECT_TRUE(IsNetworkConnected());
    EXPECT_EQ(client.started, (std::vector<EFI_HANDLE>{kFirstCard, kSecondCard}));

    // One time-out, and the lookup is asked again; both times from the lease's address.
    ASSERT_EQ(client.lookups.size(), 2u);
    EXPECT_EQ(client.lookups[1].DnsStationAddress, kLease);
    EXPECT_EQ(client.dnsMasks[1], kLeaseMask);
    EXPECT_NE(client.dnsRoutes[1], nullptr);
    EXPECT_FALSE(client.host.empty());
    EXPECT_EQ(client.httpStation, kLease);
    EXPECT_EQ(client.httpServer, kServer);
    ASSERT_TRUE(client.httpRoute);
    EXPECT_EQ(client.httpRoute->GatewayAddress, kGateway);
    EXPECT_EQ(client.http.Instance, &client.instance);
    EXPECT_EQ(client.download.Instance, &client.instance);

    const auto offer = FetchFirmwareOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, 1903u);
    EXPECT_EQ(offer->path, "/new/1903.zip");
    EXPECT_EQ(client.indexPath, "/pub/VORN/mb/idx/AM4/private/KRG-M100-BASE-SERIES.idx");

    unsigned seen = 0;
    const auto image = DownloadFirmware(*offer, [&seen] { seen = DownloadPercentage(); });
    ASSERT_TRUE(image);
    EXPECT_EQ(std::string(image->begin(), image->end()), "ROM");
    EXPECT_EQ(client.downloadPath, "/new/1903.zip");
    EXPECT_EQ(seen, 25u);

    CloseNetwork();
    EXPECT_EQ(client.disconnects, 1);
    EXPECT_FALSE(IsNetworkConnected());
}

TEST_F(InternetLinkTest, PppoeSendsACutLoginAndTalksFromTheSessionsAddress) {
    client.firstStart = EFI_TIMEOUT;  // no concentrator behind the first card
    const std::u16string account = u"user@example" + std::u16string(40, u'a');
    ASSERT_EQ(ConnectNetwork({.mode = ConnectionMode::Pppoe, .account = account, .password = u"secret"}), EFI_SUCCESS);
    EXPECT_EQ(client.started, (std::vector<EFI_HANDLE>{kFirstCard, kSecondCard}));
    EXPECT_EQ(client.stopped, std::vector<EFI_HANDLE>{kFirstCard});
    EXPECT_EQ(client.login, Narrow(account.substr(0, 32)));
    EXPECT_EQ(client.password, "secret");

    ASSERT_EQ(client.lookups.size(), 1u);
    EXPECT_EQ(client.lookups[0].DnsServerAddress, kSessionDns);
    EXPECT_EQ(client.lookups[0].DnsStationAddress, kSessionAddress);
    EXPECT_EQ(client.dnsMasks[0], (EFI_IPv4_ADDRESS{{255, 255, 255, 255}}));
    EXPECT_EQ(client.dnsRoutes[0], nullptr);
    EXPECT_TRUE(client.httpRouteless);
    EXPECT_EQ(client.httpStation, kSessionAddress);

    CloseNetwork();  // the connection, then the session
    EXPECT_EQ(client.disconnects, 1);
    EXPECT_EQ(client.stopped, (std::vector<EFI_HANDLE>{kFirstCard, kSecondCard}));
}

// The server answers, and lists nothing for this board: that is no failure of the link, and nothing newer.
TEST_F(InternetLinkTest, AnIndexWithoutAReleaseOffersNothingNewerAndKeepsTheLink) {
    client.index.clear();
    ASSERT_EQ(ConnectNetwork({.mode = ConnectionMode::Dhcp}), EFI_SUCCESS);
    const auto offer = FetchFirmwareOffer();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->HasRelease());
    EXPECT_EQ(offer->version, 315u);
    EXPECT_LT(offer->version, RunningFirmwareVersion());
    EXPECT_TRUE(IsNetworkConnected());
    EXPECT_EQ(client.disconnects, 0);
}

TEST_F(InternetLinkTest, ALookupThatStaysSilentLeavesNothingUp) {
    client.silentLookups = 5;
    EXPECT_EQ(ConnectNetwork({.mode = ConnectionMode::Dhcp}), EFI_TIMEOUT);
    EXPECT_EQ(client.lookups.size(), 3u);  // the first, and two more with the fallback
    EXPECT_FALSE(IsNetworkConnected());
    EXPECT_FALSE(FetchFirmwareOffer());
}

}  // namespace
}  // namespace foyer::test
