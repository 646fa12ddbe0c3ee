#include "update/net/zip_entry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "base/byte_writer.h"

namespace foyer::test {
namespace {

std::vector<uint8_t> Deflate(Bytes data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, data.size()));
    stream.next_in = const_cast<uint8_t*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Entry {
    std::string name;
    std::vector<uint8_t> data;
    uint16_t method = 8;
    int crcChange = 0;
};

std::vector<uint8_t> Archive(std::initializer_list<Entry> entries) {
    ByteWriter out;
    for (const Entry& entry : entries) {
        const std::vector<uint8_t> stored = entry.method == 8 ? Deflate(entry.data) : entry.data;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
        out.U32(0x04034B50).U16(20).U16(0).U16(entry.method).U32(0).U32(crc + entry.crcChange);
        out.U32(static_cast<uint32_t>(stored.size())).U32(static_cast<uint32_t>(entry.data.size()));
        out.U16(static_cast<uint16_t>(entry.name.size())).U16(4).Bytes(AsBytes(entry.name)).U32(0xCAFE);
        out.Bytes(stored);
    }
    return out.Take();
}

std::vector<uint8_t> Image(size_t size) {
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    return image;
}

TEST(Unzip, GivesTheFirstEntryUnderItsBaseName) {
    const auto image = Image(100000);
    for (const auto& [path, method] : std::initializer_list<std::pair<std::string, uint16_t>>{
             {"KRG1903.CAP", 8}, {"\\EFI\\BOOT\\BOOTX64.EFI", 8}, {"dir/sub/KRG1903.CAP", 0}}) {
        const auto entry = UnzipFirstEntry(Archive({{path, image, method}, {"SECOND.TXT", Image(10)}}));
        ASSERT_TRUE(entry) << path;
        const std::u16string expected = path.ends_with("EFI") ? u"BOOTX64.EFI" : u"KRG1903.CAP";
        EXPECT_EQ(entry->name, expected);
        EXPECT_TRUE(SameBytes(entry->data, image));
    }
}

// The size in the header only bounds the output; the CRC-32 of what the data gave decides.
TEST(Unzip, TakesTheBytesTheDataInflatesTo) {
    const auto image = Image(3000);
    auto archive = Archive({{"A.CAP", image}});
    const auto claim = [&archive](uint32_t size) {
        constexpr size_t kUncompressedSize = 22;
        for (size_t i = 0; i < 4; ++i) archive[kUncompressedSize + i] = static_cast<uint8_t>(size >> (8 * i));
    };
    claim(image.size() + 100);
    const auto entry = UnzipFirstEntry(archive);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(SameBytes(entry->data, image));
    claim(image.size() - 100);
    EXPECT_EQ(UnzipFirstEntry(archive).Status(), EFI_CRC_ERROR) << "more bytes than the header allows";
}

TEST(Unzip, CutsALongName) {
    const auto entry = UnzipFirstEntry(Archive({{std::string(300, 'N'), Image(10)}}));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name.size(), kMaxZipEntryName);
}

TEST(Unzip, RefusesADamagedArchive) {
    const auto image = Image(5000);
    const auto good = Archive({{"A.CAP", image}});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        EFI_STATUS status;
    };
    auto truncated = good;
    truncated.resize(truncated.size() - 10);
    auto flipped = good;
    flipped[50] ^= 0xFF;
    const Case cases[] = {
        {"empty", {}, EFI_CRC_ERROR},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 30), EFI_CRC_ERROR},
        {"bad CRC", Archive({{"A.CAP", image, 8, 1}}), EFI_CRC_ERROR},
        {"cut short", truncated, EFI_CRC_ERROR},
        {"damaged data", flipped, EFI_CRC_ERROR},
        {"no name", Archive({{"", image}}), EFI_CRC_ERROR},
        {"a directory", Archive({{"dir/", image}}), EFI_CRC_ERROR},
        {"parent", Archive({{"a/..", image}}), EFI_CRC_ERROR},
        {"other method", Archive({{"A.CAP", image, 14}}), EFI_UNSUPPORTED},
    };
    for (const Case& c : cases) EXPECT_EQ(UnzipFirstEntry(c.bytes).Status(), c.status) << c.name;
}

}  // namespace
}  // namespace foyer::test
