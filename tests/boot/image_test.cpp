#include <algorithm>
#include <gtest/gtest.h>

#include "boot/image/bmp.h"
#include "boot/image/jpeg.h"
#include "tests/support/paths.h"

namespace foyer::test {
namespace {

using File = std::vector<uint8_t>;

// Our colour formula's factors differ from the standard's by up to two percent, and it rounds down.
constexpr int kColourTolerance = 6;

class Pictures : public testing::Test {
protected:
    void SetUp() override {
        folder_ = BuildPath("pictures/") + testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string command =
            "/usr/bin/python3 -B '" + SourcePath("tests/boot/make_pictures.py") + "' '" + folder_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    File Read(const std::string& name) const { return ReadHostFile(folder_ + "/" + name); }

    // In any channel of any pixel, from what the independent decoder found.
    int LargestError(const Result<Picture>& picture, const std::string& name) const {
        const File rgb = Read(name + ".rgb");
        if (!picture || picture->Width() * picture->Height() * 3 != rgb.size()) return INT_MAX;
        int largest = 0;
        auto expected = rgb.begin();
        for (size_t y = 0; y < picture->Height(); ++y) {
            for (const Pixel pixel : picture->Row(y)) {
                for (const int shift : {16, 8, 0}) {
                    largest = std::max(largest, std::abs(static_cast<uint8_t>(pixel >> shift) - *expected++));
                }
            }
        }
        return largest;
    }

private:
    std::string folder_;
};

bool IsBlack(std::span<const Pixel> row) {
    return std::ranges::count(row, 0) == std::ssize(row);
}

template <typename T>
File Patched(File file, size_t offset, T value) {
    CopyBytes(MutableBytes(file).subspan(offset), AsBytes(value));
    return file;
}

size_t SegmentOffset(const File& file, uint8_t marker) {
    const uint8_t start[] = {0xFF, marker};
    return std::search(file.begin(), file.end(), std::begin(start), std::end(start)) - file.begin();
}

TEST_F(Pictures, BitmapsOfEveryDepthDecodeExactly) {
    for (const char* name : {"1.bmp", "4.bmp", "8.bmp", "24.bmp", "32.bmp"}) {
        EXPECT_EQ(LargestError(BmpToPixels(Read(name)), name), 0) << name;
    }
    const Result<Buffer> encoded = EncodeBmp(*BmpToPixels(Read("24.bmp")));
    EXPECT_EQ(LargestError(BmpToPixels(*encoded), "24.bmp"), 0);
}

TEST_F(Pictures, DamagedBitmapsAreRefused) {
    constexpr size_t kPixelOffset = 10, kWidth = 18, kHeight = 22, kDepth = 28, kCompression = 30;
    const File good = Read("8.bmp");
    const std::pair<const char*, File> cases[] = {
        {"cut in the header", {good.begin(), good.begin() + 30}},
        {"cut in the pixels", {good.begin(), good.end() - 10}},
        {"pixels past the end", Patched<uint32_t>(good, kPixelOffset, 0xFFFFFFF0)},
        {"no width", Patched<uint32_t>(good, kWidth, 0)},
        {"top-down", Patched<int32_t>(good, kHeight, -61)},
        {"16 bits", Patched<uint16_t>(Read("24.bmp"), kDepth, 16)},
        {"compressed", Patched<uint32_t>(good, kCompression, 1)},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(BmpToPixels(file).Status(), EFI_UNSUPPORTED) << name;
}

TEST_F(Pictures, JpegsDecodeWithinTheColourTolerance) {
    for (const char* name : {"1x1.jpg", "2x2.jpg"}) {
        EXPECT_LE(LargestError(DecodeJpegToPixels(Read(name)), name), kColourTolerance) << name;
        EXPECT_LE(LargestError(DecodeJpegToRgb(Read(name)), name), kColourTolerance) << name;
    }
    EXPECT_LE(LargestError(DecodeJpegToPixels(Read("restart.jpg")), "restart.jpg"), kColourTolerance);

    const Result<Picture> otherSampling = DecodeJpegToPixels(Read("2x1.jpg"));
    ASSERT_TRUE(otherSampling);
    EXPECT_TRUE(IsBlack(otherSampling->Row(30)));
}

TEST_F(Pictures, EachJpegEntryPointHasItsOwnRules) {
    constexpr uint8_t kFrame = 0xC0, kJfif = 0xE0, kExif = 0xE1;
    constexpr size_t kFrameWidth = 7;
    const File good = Read("2x2.jpg");
    const File cutShort(good.begin(), good.end() - 300);
    const struct {
        const char* name;
        File file;
        bool logo, setup;
    } cases[] = {
        {"progressive", Read("progressive.jpg"), false, false},
        {"one component", Read("grey.jpg"), false, false},
        {"no width", Patched<uint16_t>(good, SegmentOffset(good, kFrame) + kFrameWidth, 0), false, false},
        {"cut in the tables", {good.begin(), good.begin() + 100}, false, false},
        {"restart interval", Read("restart.jpg"), true, false},
        {"not JFIF", Patched(good, SegmentOffset(good, kJfif) + 1, kExif), true, false},
        {"cut in the data", cutShort, false, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(static_cast<bool>(DecodeJpegToPixels(test.file)), test.logo) << test.name;
        EXPECT_EQ(static_cast<bool>(DecodeJpegToRgb(test.file)), test.setup) << test.name;
    }
    const Result<Picture> partial = DecodeJpegToRgb(cutShort);
    EXPECT_FALSE(IsBlack(partial->Row(0)));
    EXPECT_TRUE(IsBlack(partial->Row(60).last(5)));
}

TEST(BilinearScale, BlendsNeighboursAndRepeatsTheLastOne) {
    Picture source = *Picture::Allocate(2, 1);
    source.Row(0)[0] = MakePixel(200, 0, 40);
    source.Row(0)[1] = MakePixel(100, 50, 40);
    const Picture scaled = *BilinearScale(source, 4, 2);
    const Pixel expected[] = {source.Row(0)[0], MakePixel(150, 25, 40), source.Row(0)[1], source.Row(0)[1]};
    EXPECT_TRUE(std::ranges::equal(scaled.Row(1), expected));
    EXPECT_FALSE(BilinearScale(source, 4, 0));
}

}  // namespace
}  // namespace foyer::test
