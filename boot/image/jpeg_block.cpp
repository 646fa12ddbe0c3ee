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

// The inverse transform splits each length in two, down to two samples: the even coefficients give one half's
// samples, sums of neighbouring odd ones the other's, which are scaled by 1 / (2 cos((2n + 1) pi / 2N)) and then
// added to and taken from the first half. The factors, in Q14, for N = 2, 4 and 8:
constexpr int64_t kPairScale = 11585;                              // also C(0) = 1 / sqrt(2)
constexpr std::array<int64_t, 2> kQuarterScales = {8867, 21407};
constexpr std::array<int64_t, 4> kHalfScales = {8352, 9852, 14745, 41990};
constexpr int kFractionBits = 14;
// Each stage drops the fraction of its products; these bits, kept below the samples through both passes, make up for it.
constexpr int kGuardBits = 6;

constexpr int64_t Scaled(int64_t value, int64_t factor) {
    return value * factor >> kFractionBits;
}

// The two halves of a length of 2 x std::size(scales) samples.
template <size_t kHalf>
std::array<int64_t, 2 * kHalf> Join(const std::array<int64_t, kHalf>& even, const std::array<int64_t, kHalf>& odd,
                                    const std::array<int64_t, kHalf>& scales) {
    std::array<int64_t, 2 * kHalf> joined{};
    for (size_t n = 0; n < kHalf; ++n) {
        const int64_t scaledOdd = Scaled(odd[n], scales[n]);
        joined[n] = even[n] + scaledOdd;
        joined[2 * kHalf - 1 - n] = even[n] - scaledOdd;
    }
    return joined;
}

std::array<int64_t, 2> InversePair(int64_t first, int64_t second) {
    return Join<1>({first}, {second}, {kPairScale});
}

std::array<int64_t, 4> InverseQuarter(const std::array<int64_t, 4>& in) {
    return Join<2>(InversePair(in[0], in[2]), InversePair(in[1], in[1] + in[3]), kQuarterScales);
}

// One pass over a row (stride 1) or a column (stride 8), in place; every sample comes out halved.
void InverseDctBlock(int32_t* samples, size_t stride) {
    std::array<int64_t, kJpegBlockSide> in{};
    for (size_t u = 0; u < kJpegBlockSide; ++u) in[u] = samples[u * stride];
    if (std::ranges::all_of(in, [](int64_t value) { return value == 0; })) return;

    const std::array<int64_t, 4> even = InverseQuarter({Scaled(in[0], kPairScale), in[2], in[4], in[6]});
    const std::array<int64_t, 4> odd = InverseQuarter({in[1], in[1] + in[3], in[3] + in[5], in[5] + in[7]});
    const std::array<int64_t, kJpegBlockSide> out = Join<4>(even, odd, kHalfScales);
    for (size_t x = 0; x < kJpegBlockSide; ++x) samples[x * stride] = static_cast<int32_t>(out[x] >> 1);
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

JpegBlockReader::HuffmanValue JpegBlockReader::DecodeHuffmanValue(const JpegHuffmanTable& table) {
    const uint8_t symbol = ReadSymbol(table);
    return {symbol, ReadValue(symbol)};
}

void JpegBlockReader::DecodeJpegBlock(const JpegTables& tables, int16_t& prediction, JpegBlock& block) {
    block.fill(0);
    prediction = static_cast<int16_t>(prediction + DecodeHuffmanValue(tables.dc).value);
    block[0] = prediction * tables.quantisation[0] * (1 << kGuardBits);
    for (size_t k = 1; k < kJpegBlockSize; ++k) {
        const auto [symbol, value] = DecodeHuffmanValue(tables.ac);
        k += symbol >> 4;  // a run of zeros
        if (symbol == kEndOfBlock || k >= kJpegBlockSize) break;
        block[kZigzagToNatural[k]] = value * tables.quantisation[k] * (1 << kGuardBits);
    }

    for (size_t row = 0; row < kJpegBlockSide; ++row) InverseDctBlock(&block[row * kJpegBlockSide], 1);
    for (size_t column = 0; column < kJpegBlockSide; ++column) InverseDctBlock(&block[column], kJpegBlockSide);
    // Sharp edges ring past the samples' range, which would tint the colours.
    constexpr int32_t kHalf = 1 << (kGuardBits - 1);
    for (int32_t& sample : block) sample = std::clamp<int32_t>((sample + kHalf) >> kGuardBits, INT8_MIN, INT8_MAX);
}

}  // namespace foyer
