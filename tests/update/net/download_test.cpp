#include "update/net/download.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include "base/byte_writer.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/fake_tcp.h"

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

}  // namespace
}  // namespace foyer::test
