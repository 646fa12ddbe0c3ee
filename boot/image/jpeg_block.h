// Turns a JPEG scan's bits into blocks of 8 x 8 samples (ITU-T T.81, Annex F).
#pragma once

#include "boot/image/jpeg_header.h"

namespace foyer {

// Row after row, centred on zero.
using JpegBlock = std::array<int32_t, kJpegBlockSize>;

class JpegBlockReader {
public:
    explicit JpegBlockReader(Bytes scan) : scan_(scan) {}

    // `prediction` is the component's running DC value.
    void DecodeJpegBlock(const JpegTables& tables, int16_t& prediction, JpegBlock& block);

    // Drops the bits that pad a restart interval to a whole byte.
    void AlignToByte() { bitsLeft_ = 0; }

    // False once the data has run out or held no valid code.
    bool Ok() const { return ok_; }

private:
    struct HuffmanValue {
        uint8_t symbol;
        int value;  // the bits that follow the code
    };

    uint8_t ReadDataByte();
    int ReadJpegBit();
    HuffmanValue DecodeHuffmanValue(const JpegHuffmanTable& table);
    uint8_t ReadSymbol(const JpegHuffmanTable& table);
    int ReadValue(uint8_t symbol);

    Bytes scan_;
    size_t position_ = 0;
    uint8_t byte_ = 0;
    int bitsLeft_ = 0;
    bool ok_ = true;
};

}  // namespace foyer
