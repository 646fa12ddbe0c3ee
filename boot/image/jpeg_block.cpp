#include "boot/image/jpeg_block.h"

#include <algorithm>

namespace foyer {
namespace {

constexpr uint8_t kEndOfBlock = 0;

// clang-format off
constexpr uint8_t kZigzagToNatural[kJpegBlockSize] = {
     0,  1,  8, 16,  9,  2,  3, 10, 17, 24, 32, 25, 18, 11,  4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,  6,  7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// C(u) cos((2x + 1) u pi / 16) in Q14, as [x][u]. The other four samples mirror these.
constexpr int16_t kBasis[kJpegBlockSide / 2][kJpegBlockSide] = {
    {11585, 16069,  15137,  13623,  11585,   9102,   6270,   3196},
    {11585, 13623,   6270,  -3196, -11585, -16069, -15137,  -9102},
    {11585,  9102,  -6270, -16069, -11585,   3196,  15137,  13623},
    {11585,  3196, -15137,  -9102,  11585,  13623,  -6270, -16069},
};
// clang-format on

constexpr int kPassShift = 15;  // Q14, and each pass halves
constexpr int kGuardBits = 4;   // kept between the passes, so that only the second one rounds noticeably

// One pass over a row or a column.
void InverseDctBlock(int32_t* samples, size_t stride, int shift) {
    int64_t in[kJpegBlockSide];
    for (size_t u = 0; u < kJpegBlockSide; ++u) in[u] = samples[u * stride];
    if (std::ranges::all_of(in, [](int64_t value) { return value == 0; })) return;

    for (size_t x = 0; x < kJpegBlockSide / 2; ++x) {
        int64_t even = int64_t{1} << (shift - 1), odd = 0;
        for (size_t u = 0; u < kJpegBlockSide; u += 2) {
            even += in[u] * kBasis[x][u];
            odd += in[u + 1] * kBasis[x][u + 1];
        }
        samples[x * stride] = static_cast<int32_t>((even + odd) >> shift);
        samples[(kJpegBlockSide - 1 - x) * stride] = static_cast<int32_t>((even - odd) >> shift);
    }
}

}  // namespace

// A marker within the data is stepped over; 0xFF 0x00 stands for 0xFF.
uint8_t JpegBlockReader::ReadDataByte() {
    while (position_ < scan_.size()) {
        const uint8_t byte = scan_[position_++];
        if (byte != kJpegMarkerPrefix) return byte;
        while (position_ < scan_.size() && scan_[position_] == kJpegMarkerPrefix) ++position_;
        if (position_ < scan_.size() && scan_[position_++] == 0) return kJpegMarkerPrefix;
    }
    ok_ = false;
    return 0;
}

int JpegBlockReader::ReadJpegBit() {
    if (bitsLeft_ == 0) {
        byte_ = ReadDataByte();
        bitsLeft_ = 8;
    }
    return byte_ >> --bitsLeft_ & 1;
}

// The codes of one length are consecutive numbers, so the table never needs expanding.
uint8_t JpegBlockReader::ReadSymbol(const JpegHuffmanTable& table) {
    size_t rank = 0;  // of the bits so far, among the codes of their length
    size_t firstSymbol = 0;
    for (const uint8_t count : table.counts) {
        rank = rank * 2 + ReadJpegBit();
        if (rank < count) return table.symbols[firstSymbol + rank];
        rank -= count;
        firstSymbol += count;
    }
    ok_ = false;
    return kEndOfBlock;
}

// The symbol's low nibble says how many bits follow. A leading zero makes them a negative number.
int JpegBlockReader::ReadValue(uint8_t symbol) {
    const int size = symbol & 0x0F;
    int value = 0;
    for (int bit = 0; bit < size; ++bit) value = value << 1 | ReadJpegBit();
    return size == 0 || value >> (size - 1) ? value : value - (1 << size) + 1;
}

void JpegBlockReader::DecodeJpegBlock(const JpegTables& tables, int16_t& prediction, JpegBlock& block) {
    block.fill(0);
    prediction = static_cast<int16_t>(prediction + ReadValue(ReadSymbol(tables.dc)));
    block[0] = prediction * tables.quantisation[0];
    for (size_t k = 1; k < kJpegBlockSize; ++k) {
        const uint8_t symbol = ReadSymbol(tables.ac);
        const int value = ReadValue(symbol);
        k += symbol >> 4;  // a run of zeros
        if (symbol == kEndOfBlock || k >= kJpegBlockSize) break;
        block[kZigzagToNatural[k]] = value * tables.quantisation[k];
    }

    for (size_t row = 0; row < kJpegBlockSide; ++row) {
        InverseDctBlock(&block[row * kJpegBlockSide], 1, kPassShift - kGuardBits);
    }
    for (size_t column = 0; column < kJpegBlockSide; ++column) {
        InverseDctBlock(&block[column], kJpegBlockSide, kPassShift + kGuardBits);
    }
    // Sharp edges ring past the samples' range, which would tint the colours.
    for (int32_t& sample : block) sample = std::clamp<int32_t>(sample, INT8_MIN, INT8_MAX);
}

}  // namespace foyer
