#include "boot/image/jpeg.h"

#include <algorithm>

#include "boot/image/jpeg_block.h"

namespace foyer {
namespace {

constexpr uint8_t kStartOfImage[] = {0xFF, 0xD8};
constexpr uint8_t kSampled1x1 = 0x11;
constexpr uint8_t kSampled2x2 = 0x22;

Pixel ConvertYCbCrToRgb(int y, int cb, int cr) {
    constexpr int kFractionBits = 14;
    constexpr int kLevelShift = 128;
    constexpr int kRedFromCr = 23400, kGreenFromCb = 5638, kGreenFromCr = 11700, kBlueFromCb = 28190;
    const auto channel = [y](int difference) {
        return static_cast<uint8_t>(std::clamp(y + kLevelShift + (difference >> kFractionBits), 0, UINT8_MAX));
    };
    return MakePixel(channel(kRedFromCr * cr), channel(-kGreenFromCb * cb - kGreenFromCr * cr),
                     channel(kBlueFromCb * cb + (kGreenFromCb * cb >> 3)));
}

// A scan is a grid of coded units: 1 or 2 x 2 blocks of luma, and one block of each chroma stretched over them.
class ScanDecoder {
public:
    ScanDecoder(const JpegHeader& header, Picture& picture)
        : header_(header), picture_(picture), reader_(header.scan), scale_(header.sampling[0] == kSampled2x2 ? 2 : 1) {}

    // False when the data is damaged; the units before the damage are in the picture.
    bool DecodeJpegScan() {
        const size_t side = scale_ * kJpegBlockSide;
        const size_t interval = header_.restartInterval.value_or(0);
        size_t units = 0;
        for (size_t top = 0; top < picture_.Height(); top += side) {
            for (size_t left = 0; left < picture_.Width(); left += side) {
                if (interval != 0 && units++ % interval == 0) Restart();
                if (!DecodeJpegMcu()) return false;
                StoreJpegBlock(left, top, side);
            }
        }
        return true;
    }

private:
    // The encoder begins each interval's predictions afresh; carried over, they would shift every later unit's colour.
    void Restart() {
        reader_.AlignToByte();
        predictions_ = {};
    }

    bool DecodeJpegMcu() {
        for (size_t i = 0; i < scale_ * scale_; ++i) reader_.DecodeJpegBlock(header_.luma, predictions_.y, y_[i]);
        reader_.DecodeJpegBlock(header_.chroma, predictions_.cb, cb_);
        reader_.DecodeJpegBlock(header_.chroma, predictions_.cr, cr_);
        return reader_.Ok();
    }

    // The unit's pixels, less what lies past the picture's right or bottom edge.
    void StoreJpegBlock(size_t left, size_t top, size_t side) {
        const size_t width = std::min(side, picture_.Width() - left);
        const size_t height = std::min(side, picture_.Height() - top);
        for (size_t y = 0; y < height; ++y) {
            const std::span<Pixel> out = picture_.Row(top + y).subspan(left);
            for (size_t x = 0; x < width; ++x) {
                const JpegBlock& luma = y_[y / kJpegBlockSide * scale_ + x / kJpegBlockSide];
                const size_t lumaAt = y % kJpegBlockSide * kJpegBlockSide + x % kJpegBlockSide;
                const size_t chromaAt = y / scale_ * kJpegBlockSide + x / scale_;
                out[x] = ConvertYCbCrToRgb(luma[lumaAt], cb_[chromaAt], cr_[chromaAt]);
            }
        }
    }

    const JpegHeader& header_;
    Picture& picture_;
    JpegBlockReader reader_;
    const size_t scale_;
    struct {
        int16_t y, cb, cr;
    } predictions_ = {};
    JpegBlock y_[4], cb_, cr_;
};

// Unsupported sampling leaves the picture black, and counts as intact.
bool StartJpegScan(const JpegHeader& header, Picture& picture) {
    const auto [luma, cb, cr] = header.sampling;
    if ((luma != kSampled1x1 && luma != kSampled2x2) || cb != kSampled1x1 || cr != kSampled1x1) return true;
    return ScanDecoder(header, picture).DecodeJpegScan();
}

}  // namespace

bool IsJpeg(Bytes file) {
    return file.size() >= sizeof kStartOfImage && std::ranges::equal(file.first(sizeof kStartOfImage), kStartOfImage);
}

Result<Picture> DecodeJpegToPixels(Bytes file) {
    const std::optional<JpegHeader> header = ParseJpegMarkers(file);
    if (!header || header->hasUnknownSegment) return Error(EFI_UNSUPPORTED);
    auto picture = Picture::Allocate(header->width, header->height);
    if (picture && !StartJpegScan(*header, *picture)) return Error(EFI_UNSUPPORTED);
    return picture;
}

Result<Picture> DecodeJpegToRgb(Bytes file) {
    const std::optional<JpegHeader> header = ParseJpegMarkers(file);
    if (!header || !header->isJfif || header->restartInterval) return Error(EFI_UNSUPPORTED);
    auto picture = Picture::Allocate(header->width, header->height);
    if (picture) StartJpegScan(*header, *picture);
    return picture;
}

}  // namespace foyer
