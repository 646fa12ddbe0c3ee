// The segments of a JPEG file up to its picture data (ITU-T T.81, Annex B).
#pragma once

#include <array>
#include <optional>

#include "base/buffer.h"

namespace foyer {

inline constexpr uint8_t kJpegMarkerPrefix = 0xFF;
inline constexpr size_t kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;

// A canonical code: the symbols in code order, and how many codes there are of each length from 1 to 16 bits.
struct JpegHuffmanTable {
    Bytes counts;
    Bytes symbols;
};

struct JpegTables {
    Bytes quantisation;  // in zigzag order
    JpegHuffmanTable dc, ac;
};

// The spans point into the file.
struct JpegHeader {
    size_t width = 0, height = 0;
    std::array<uint8_t, 3> sampling = {};  // of Y, Cb and Cr
    JpegTables luma, chroma;               // tables 0 and 1, whatever the frame and scan headers select
    std::optional<uint16_t> restartInterval;
    bool isJfif = false;
    bool hasUnknownSegment = false;
    Bytes scan;
};

// Nothing unless the file is one baseline frame of three components, with all its tables.
std::optional<JpegHeader> ParseJpegMarkers(Bytes file);

}  // namespace foyer
