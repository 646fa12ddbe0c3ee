#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "base/buffer.h"
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/firmware_volume.h"
#include "base/ref.h"
#include "base/small_blocks.h"
#include "base/text.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/volumes.h"

namespace foyer::test {
namespace {

TEST(ByteReader, OneOverrunFailsEveryLaterRead) {
    const auto bytes = ByteWriter().U8(1).U16Be(0x0203).Utf16z(u"hi").U16(7).Take();
    ByteReader in(bytes);
    EXPECT_EQ(in.U24(), 0x030201u);
    EXPECT_EQ(in.Utf16z(), u"hi");
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.U32(), 0u);
    in.Seek(0);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.Ok());
}

TEST(ByteReader, RefusesUnterminatedTextAndSizesThatWrap) {
    const std::string_view text = "abc";
    ByteReader in(AsBytes(text));
    EXPECT_EQ(in.Asciiz(), "");
    EXPECT_FALSE(in.Ok());
    EXPECT_FALSE(Slice(AsBytes(text), 2, SIZE_MAX));
}

TEST(Bytes, AWholeRecordIsReadOnlyFromItsOwnSize) {
    const auto bytes = ByteWriter().U16(0x0102).U8(3).Take();
    EXPECT_EQ(LoadWhole<uint16_t>(Bytes(bytes).first(2)), 0x0102);
    EXPECT_FALSE(LoadWhole<uint16_t>(Bytes(bytes)));
    EXPECT_FALSE(LoadWhole<uint16_t>(Bytes(bytes).first(1)));
}

TEST(Buffer, AnImpossibleSizeIsAnErrorAndKeepsTheContents) {
    auto buffer = Buffer::CopyOf(AsBytes(std::string_view("abc")));
    EXPECT_EQ(buffer->Resize(SIZE_MAX / 2), EFI_OUT_OF_RESOURCES);
    ASSERT_EQ(buffer->Resize(1), EFI_SUCCESS);
    ASSERT_EQ(buffer->Resize(3), EFI_SUCCESS);
    EXPECT_EQ(AsciiIn(*buffer), "a");
}

TEST(DevicePath, EndsAtANodeWithoutTypeOrLengthAndIsRefusedUnlessEveryNodeFits) {
    const DevicePath file = DevicePath().AppendFile(u"\\a");
    const DevicePath path = DevicePath(file).AppendFirmwareFile({});
    EXPECT_EQ(DevicePath::Parse(path.View()), path);
    EXPECT_EQ(path.Nodes().size(), 2u);
    EXPECT_TRUE(path.StartsWith(file));
    EXPECT_FALSE(path.StartsWith(DevicePath().AppendFile(u"\\b")));

    for (size_t size = 0; size < path.View().size(); ++size) EXPECT_FALSE(DevicePath::Parse(path.View().first(size)));
    const EFI_DEVICE_PATH_PROTOCOL tooShort = {MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, 3};
    EXPECT_FALSE(DevicePath::Parse(ByteWriter().Write(tooShort).Bytes(path.View()).View()));
    const EFI_DEVICE_PATH_PROTOCOL lengthless = {MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, 0};
    EXPECT_EQ(DevicePath::Parse(ByteWriter().Write(lengthless).Bytes(path.View()).View()), DevicePath());
    const Bytes fileNode = file.View().first(file.View().size() - sizeof(EFI_DEVICE_PATH_PROTOCOL));
    const EFI_DEVICE_PATH_PROTOCOL typeless = {0, 1, sizeof(EFI_DEVICE_PATH_PROTOCOL)};
    EXPECT_EQ(DevicePath::Parse(ByteWriter().Bytes(fileNode).Write(typeless).Bytes(path.View()).View()), file);
}

TEST(Text, NumbersAtTheirLimits) {
    EXPECT_EQ(ParseUnsigned("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseUnsigned(u"fF", 16), 255u);
    for (const char* bad : {"", "1a", "-1", "18446744073709551616"}) EXPECT_FALSE(ParseUnsigned(bad)) << bad;
    EXPECT_EQ(SignedText(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(UnsignedText(0x2B, 16, 4), u"002B");
}

TEST(Ref, AnObjectMayReferToItselfWhileItIsBuiltAndDestroyed) {
    struct Object : RefCounted {
        explicit Object(int& deaths) : deaths(deaths) { Ref protect(this); }
        ~Object() override {
            Ref protect(this);
            ++deaths;
        }
        int& deaths;
    };
    int deaths = 0;
    Ref<RefCounted> last = MakeRef<Object>(deaths);
    EXPECT_EQ(deaths, 0);
    last = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(SmallBlocks, EachSizeGetsAnAlignedBlockThatHoldsIt) {
    std::vector<std::byte> chunk(SmallBlocks::kChunkSize * 4);
    SmallBlocks blocks;
    EXPECT_EQ(blocks.Take(16), nullptr);  // no chunk yet
    blocks.AddChunk(chunk.data() + 8, chunk.size() - 8);
    std::vector<std::pair<std::byte*, size_t>> taken;
    for (size_t size = 1; size <= SmallBlocks::kLargest; size += 37) {
        auto* block = static_cast<std::byte*>(blocks.Take(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % SmallBlocks::kAlignment, 0u);
        EXPECT_GE(SmallBlocks::BlockSize(size), size);
        EXPECT_LE(SmallBlocks::BlockSize(size), size + size / 4 + SmallBlocks::kAlignment) << size;
        std::memset(block, static_cast<int>(size), size);
        taken.emplace_back(block, size);
    }
    // No two blocks overlap, and each stays inside the chunk.
    std::ranges::sort(taken);
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_GE(taken[i].first, chunk.data());
        EXPECT_LE(taken[i].first + taken[i].second, chunk.data() + chunk.size());
        if (i > 0) EXPECT_GE(taken[i].first, taken[i - 1].first + taken[i - 1].second);
    }
}

TEST(SmallBlocks, AFreedBlockServesTheNextRequestOfItsSizeAndARunOutChunkAsksForAnother) {
    std::vector<std::byte> chunk(SmallBlocks::kChunkSize);
    SmallBlocks blocks;
    blocks.AddChunk(chunk.data(), chunk.size());
    void* first = blocks.Take(100);
    blocks.Give(first, 100);
    EXPECT_EQ(blocks.Take(SmallBlocks::BlockSize(100)), first);

    size_t count = 0;
    while (blocks.Take(SmallBlocks::kLargest)) ++count;
    EXPECT_EQ(count, SmallBlocks::kChunkSize / SmallBlocks::kLargest - 1);
    // What the large blocks left over still serves smaller ones, after the next chunk comes.
    std::vector<std::byte> next(SmallBlocks::kChunkSize);
    blocks.AddChunk(next.data(), next.size());
    auto* leftover = static_cast<std::byte*>(blocks.Take(SmallBlocks::kAlignment));
    EXPECT_TRUE(leftover >= chunk.data() && leftover < chunk.data() + chunk.size());
}

using FirmwareVolumes = FirmwareTest;

// A volume that has the file, but whose answer does not fit, gives that answer; one that lacks it gives way to the
// next.
TEST_F(FirmwareVolumes, ASectionThatDoesNotFitIsToldAtOnce) {
    constexpr EFI_GUID kFile = "3C9E5A71-0D2B-4F86-9A14-7E6B2C58D0F3"_guid;
    AddFirmwareVolume({});
    AddFirmwareVolume({{kFile, {{EFI_SECTION_RAW, {1, 2, 3}}}}});
    EXPECT_EQ(ReadFvRawSection(kFile)->size(), 3u);
    FailCalls(Service::ReadSection, EFI_BUFFER_TOO_SMALL, {.times = 1});
    EXPECT_EQ(ReadFvRawSection(kFile).Status(), EFI_BUFFER_TOO_SMALL);
}

}  // namespace
}  // namespace foyer::test
