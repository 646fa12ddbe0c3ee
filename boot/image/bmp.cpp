#include "boot/image/bmp.h"

#include <algorithm>
#include <cstring>

#include "base/byte_reader.h"

namespace foyer {
namespace {

constexpr uint16_t kSignature = 'B' | 'M' << 8;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kPaletteEntrySize = 4;
constexpr size_t kRowAlignment = 4;
constexpr uint16_t kTrueColourBits = 24;
constexpr uint16_t kFullPixelBits = 32;  // the pixel as it lies in memory, its top byte too
constexpr uint16_t kSupportedDepths[] = {1, 4, 8, 24, 32};

struct [[gnu::packed]] BmpHeader {
    uint16_t signature = kSignature;
    uint32_t fileSize = 0;
    uint32_t reserved = 0;
    uint32_t pixelOffset = 0;
    uint32_t infoSize = kInfoHeaderSize;
    uint32_t width = 0;
    uint32_t height = 0;  // negative in a top-down file, which then seems too large
    uint16_t planes = 1;
    uint16_t bitsPerPixel = kTrueColourBits;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t unused[4] = {};

    size_t RowSize() const { return (size_t{width} * bitsPerPixel + 7) / 8; }
    size_t RowStride() const { return AlignUp(RowSize(), kRowAlignment); }
};
static_assert(sizeof(BmpHeader) == 54);

// Pixels and palette entries both start with blue, green and red.
Pixel ColourAt(Bytes bytes, size_t offset) {
    return MakePixel(bytes[offset + 2], bytes[offset + 1], bytes[offset]);
}

void DecodeDirectRow(Bytes in, size_t bits, std::span<Pixel> out) {
    for (size_t x = 0; x < out.size(); ++x) out[x] = ColourAt(in, x * bits / 8);
}

bool DecodeIndexedRow(Bytes in, size_t bits, Bytes palette, std::span<Pixel> out) {
    for (size_t x = 0; x < out.size(); ++x) {
        const size_t position = x * bits;
        const size_t index = in[position / 8] >> (8 - bits - position % 8) & ((1u << bits) - 1);
        if (index >= palette.size() / kPaletteEntrySize) return false;
        out[x] = ColourAt(palette, index * kPaletteEntrySize);
    }
    return true;
}

// The last row may lack its padding.
bool RowsFit(const BmpHeader& header, size_t fileSize) {
    if (header.width == 0 || header.height == 0) return false;
    const size_t firstRowEnd = header.pixelOffset + header.RowSize();
    return firstRowEnd <= fileSize && header.height - 1 <= (fileSize - firstRowEnd) / header.RowStride();
}

}  // namespace

bool IsBmp(Bytes file) {
    return ByteReader(file).U16() == kSignature;
}

Bytes BmpFileAt(const uint8_t* start) {
    if (!start || !IsBmp({start, sizeof kSignature})) return {};
    return {start, LoadAt<BmpHeader>({start, sizeof(BmpHeader)})->fileSize};
}

Result<Picture> BmpToPixels(Bytes file) {
    ByteReader in(file);
    const auto header = in.Read<BmpHeader>();
    const Bytes palette = in.Rest();
    const size_t bits = header.bitsPerPixel;
    if (!in.Ok() || !IsBmp(file) || header.compression != 0 || std::ranges::count(kSupportedDepths, bits) == 0 ||
        !RowsFit(header, file.size())) {
        return Error(EFI_UNSUPPORTED);
    }

    auto picture = Picture::Allocate(header.width, header.height);
    if (!picture) return picture;
    for (size_t row = 0; row < header.height; ++row) {
        const Bytes source = file.subspan(header.pixelOffset + row * header.RowStride(), header.RowSize());
        const std::span<Pixel> target = picture->Row(header.height - 1 - row);
        if (bits >= kTrueColourBits) {
            DecodeDirectRow(source, bits, target);
        } else if (!DecodeIndexedRow(source, bits, palette, target)) {
            return Error(EFI_UNSUPPORTED);
        }
    }
    return picture;
}

Result<Buffer> EncodeBmp(const Picture& picture, uint16_t bitsPerPixel) {
    if (bitsPerPixel != kTrueColourBits && bitsPerPixel != kFullPixelBits) return Error(EFI_INVALID_PARAMETER);
    BmpHeader header{.pixelOffset = sizeof(BmpHeader),
                     .width = static_cast<uint32_t>(picture.Width()),
                     .height = static_cast<uint32_t>(picture.Height()),
                     .bitsPerPixel = bitsPerPixel};
    header.imageSize = static_cast<uint32_t>(header.RowStride() * header.height);
    header.fileSize = header.imageSize + header.pixelOffset;

    auto file = Buffer::Allocate(header.fileSize);
    if (!file) return file;
    std::memcpy(file->data(), &header, sizeof header);
    const size_t pixelSize = bitsPerPixel / 8;
    for (size_t row = 0; row < picture.Height(); ++row) {
        uint8_t* out = file->data() + header.pixelOffset + row * header.RowStride();
        for (const Pixel pixel : picture.Row(picture.Height() - 1 - row)) {
            std::memcpy(out, &pixel, pixelSize);
            out += pixelSize;
        }
    }
    return file;
}

}  // namespace foyer
