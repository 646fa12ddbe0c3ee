#include "update/net/download.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include "base/byte_writer.h"
#include "base/protocol.h"
#include "foyer/network_interfaces.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/debug_listener.h"
#include "tests/update/net/fake_tcp.h"
#include "update/net/network_interfaces.h"

namespace foyer::test {
namespace {

// An archive with one stored entry, as `zip -0` writes it.
std::string Archive(std::string_view name, std::string_view data, uint32_t crcChange = 0) {
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
    ByteWriter out;
    out.U32(0x04034B50).U16(10).U16(0).U16(0).U32(0).U32(crc + crcChange);
    out.U32(static_cast<uint32_t>(data.size())).U32(static_cast<uint32_t>(data.size()));
    out.U16(static_cast<uint16_t>(name.size())).U16(0).Bytes(AsBytes(name)).Bytes(AsBytes(data));
    return {out.View().begin(), out.View().end()};
}

std::string Response(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class Download : public FirmwareTest {
protected:
    Download() : stick(AddUsbDrive()) {}

    Result<ZipEntry> Fetch(const std::string& response) {
        tcp.segments = {response};
        auto connection = HttpConnection::Open(tcp.card, kHttpEndpoint);
        EXPECT_TRUE(connection);
        if (!connection) return Error(connection.Status());
        return Download_File(**connection, "dl.example.com", "/pub/KRG1903.zip");
    }

    FakeTcp tcp;
    Drive& stick;
};

TEST_F(Download, UnpacksTheImageAndLeavesItOnTheStick) {
    const auto entry = Fetch(Response(Archive("\\EFI\\BOOT\\BOOTX64.EFI", "the image")));
    ASSERT_TRUE(entry);
    EXPECT_EQ(std::string(entry->data.begin(), entry->data.end()), "the image");
    EXPECT_EQ(stick.Get(u"\\BOOTX64.EFI"), std::vector<uint8_t>({'t', 'h', 'e', ' ', 'i', 'm', 'a', 'g', 'e'}));
    EXPECT_FALSE(stick.Get(u"\\EFI\\BOOT\\BOOTX64.EFI"));
}

TEST_F(Download, ABadArchiveCopiesNothing) {
    EXPECT_EQ(Fetch(Response(Archive("A.CAP", "the image", 1))).Status(), EFI_CRC_ERROR);
    EXPECT_EQ(Fetch("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n").Status(), EFI_NOT_FOUND);
    EXPECT_THAT(stick.List(), testing::IsEmpty());
}

// The index and the archive fetched through the interfaces' members, as the internet update fetches them.
TEST_F(Download, EachStepWritesItsTextForTheStatusCodeListener) {
    DebugListener listener;
    ASSERT_TRUE(InstallNetworkInterfaces());
    auto& http = *HandleProtocol<NetHttpProtocol>(NetworkInterfaceHandle());
    auto& download = *HandleProtocol<NetDownloadProtocol>(NetworkInterfaceHandle());
    SharedNetAddresses().ServerAddress = kHttpEndpoint.server;
    void* client = nullptr;
    ASSERT_EQ(http.HTTPInit(&http, &client, kHttpEndpoint.station, kHttpEndpoint.subnetMask), EFI_SUCCESS);
    ASSERT_EQ(http.HTTPConnect(&http, tcp.card, nullptr, client), EFI_SUCCESS);
    tcp.segments = {Response("<version> 1903\r\n<release-date> 25/03/2019\r\n<path> /pub/sub/KRG1903.zip\r\n")};
    ASSERT_EQ(http.GET_Idx(&http, client, "dl.example.com", "/idx/KRG.idx"), EFI_SUCCESS);
    void* image = nullptr;
    uint64_t size = 0;
    tcp.segments = {Response(Archive("KRG1903.CAP", "the image, long enough for its first words"))};
    ASSERT_EQ(download.Download_File(&download, &client, "dl.example.com", "/pub/sub/KRG1903.zip", 1, 1, &image, &size),
              EFI_SUCCESS);
    BootServices().FreePool(image);
    tcp.segments = {Response(Archive("KRG1903.CAP", "the image", 1))};
    EXPECT_EQ(download.Download_File(&download, &client, "dl.example.com", "/pub/sub/KRG1903.zip", 1, 1, &image, &size),
              EFI_CRC_ERROR);
    EXPECT_NE(http.GET_Idx(&http, client, "dl.example.com", "no path"), EFI_SUCCESS);
    EXPECT_EQ(download.Download_File(&download, &client, "dl.example.com", "no path", 1, 1, &image, &size),
              static_cast<EFI_STATUS>(-1));
    EXPECT_EQ(download.Download_File(&download, &client, "dl.example.com", nullptr, 1, 1, &image, &size),
              EFI_INVALID_PARAMETER);
    http.Disconnect(&http, client);

    DebugListener::ExpectInOrder({
        "HTTP Init Start\n",
        "HTTP Connect\n",
        "RemoteAddr = 203.0.113.80 \n",
        "TCP Connect\n",
        "HTTP Start\n",
        "TransferData = GET /idx/KRG.idx HTTP/1.1\r\n",
        "HTTP ReceiveFile1\n",
        std::string(55, '~') + "\nHTTP/1.1 200 OK\r\n",
        "code[0] = 2\n",
        "code[1] = 0\n",
        "code[2] = 0\n",
        "GetResponseCode 2 code = 200\n",
        "MediaDataSize = 72\n",
        "ReceiveFile fin, Status = EFI_SUCCESS\n",
        "AnalyzeIdx\n",
        "(**Dataptr).Version :0315\n",
        "Version=1903\n",
        "Day=25    Month=3    Year=19\n",
        "Rom path is /pub/sub\n",
        "Rom name is KRG1903.zip\n",
        "can't find <version>\n",
        "Final (HTTPptr->IdexDataptr)->Module_name = \n",
        "Final (HTTPptr->IdexDataptr)->Version = 1903\n",
        "TransferData = GET /pub/sub/KRG1903.zip HTTP/1.1\r\n",
        "HTTPptr->zipRomSize = 83\n",
        "Unzip ROM \n",
        " read Zip File C8outFileName = KRG1903.CAP\n",
        "Check CRC32 ok!!\n",
        "Unzip outputBuffer = 67616d6920656874, 10h = 66206867756f6e65\n",
        "gStg2BackupFileNames1[0].FileName = KRG1903.CAP, outFileName = KRG1903.CAP\n",
        "gStg2BackupFileNames1[0].FileName = KRG1903.CAP\n",
        "*Rom = ",
        "*RomSize = 42\n",
        "CopyFileToUSB\n",
        "gStg2BackupFileNames1[0].FileName = KRG1903.CAP\n",
        "PartitionDevicePath->Type = 2\n",
        "Check CRC32 error: ",
        "File Unzip fail, Status = EFI_CRC_ERROR\n",
        "HTTP_GET cmd fail\n",
        "Download_File\n",
        "HTTP_GET File cmd Fail\n",
        "Download_File\n",  // before the path is checked
    });
}

}  // namespace
}  // namespace foyer::test
