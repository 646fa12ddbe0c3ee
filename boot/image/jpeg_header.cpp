#include "boot/image/jpeg_header.h"

#include <algorithm>
#include <numeric>

#include "base/byte_reader.h"

namespace foyer {
namespace {

enum class Marker : uint8_t {
    BaselineFrame = 0xC0,
    HuffmanTables = 0xC4,
    FirstRestart = 0xD0,
    LastRestart = 0xD7,
    StartOfImage = 0xD8,
    StartOfScan = 0xDA,
    QuantisationTables = 0xDB,
    RestartInterval = 0xDD,
    Jfif = 0xE0,  // the first of the application and comment segments, which run up to 0xFE
};

constexpr uint8_t kJfifTag[] = {'J', 'F', 'I', 'F', 0};
constexpr uint8_t kSampleBits = 8;
constexpr size_t kLongestCode = 16;
constexpr uint8_t kAcTableClass = 0x10;
constexpr size_t kQuantisationTables = 2;
constexpr size_t kHuffmanTables = 4;

// One table of a DHT segment, after its class and id: the 16 counts and then the symbols. The codes of one length are
// consecutive numbers, so the counts are all that decoding needs of them.
JpegHuffmanTable BuildJpegHuffmanTable(ByteReader& in) {
    const Bytes counts = in.Bytes(kLongestCode);
    return {counts, in.Bytes(std::accumulate(counts.begin(), counts.end(), size_t{0}))};
}

class HeaderParser {
public:
    // False for a damaged segment.
    bool Take(Marker marker, Bytes payload) {
        ByteReader in(payload);
        switch (marker) {
        case Marker::BaselineFrame: return TakeFrame(in);
        case Marker::QuantisationTables: TakeQuantisationTables(in); break;
        case Marker::HuffmanTables: TakeHuffmanTables(in); break;
        case Marker::RestartInterval: header_.restartInterval = in.U16Be(); break;
        case Marker::Jfif: header_.isJfif |= std::ranges::equal(in.Bytes(sizeof kJfifTag), kJfifTag); return true;
        default: header_.hasUnknownSegment |= marker < Marker::Jfif; break;
        }
        return in.Ok();
    }

    std::optional<JpegHeader> Finish(Bytes scan) {
        // The tables of a kind come all in one segment, or each in its own.
        const bool usualLayout = (quantisationSegments_ == 1 || quantisationSegments_ == kQuantisationTables) &&
                                 (huffmanSegments_ == 1 || huffmanSegments_ == kHuffmanTables);
        if (!usualLayout || header_.width == 0 || !IsComplete(header_.luma) || !IsComplete(header_.chroma)) {
            return std::nullopt;
        }
        header_.scan = scan;
        return header_;
    }

private:
    // A picture without its tables, or with 16-bit ones, cannot be decoded, and is refused rather than drawn black.
    static bool IsComplete(const JpegTables& tables) {
        return !tables.quantisation.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
    }

    JpegTables* TablesWithId(uint8_t id) { return id == 0 ? &header_.luma : id == 1 ? &header_.chroma : nullptr; }

    // Only what this decoder can draw is taken: anything else is refused here, rather than shown as a black picture.
    bool TakeFrame(ByteReader& in) {
        const uint8_t sampleBits = in.U8();
        header_.height = in.U16Be();
        header_.width = in.U16Be();
        const uint8_t components = in.U8();
        for (uint8_t& sampling : header_.sampling) {
            in.Skip(1);  // the component's id
            sampling = in.U8();
            in.Skip(1);  // its quantisation table
        }
        return in.Ok() && sampleBits == kSampleBits && components == header_.sampling.size();
    }

    void TakeQuantisationTables(ByteReader& in) {
        ++quantisationSegments_;
        while (in.Ok() && in.Remaining() > 0) {
            JpegTables* tables = TablesWithId(in.U8());
            const Bytes values = in.Bytes(kJpegBlockSize);
            if (tables) tables->quantisation = values;
        }
    }

    void TakeHuffmanTables(ByteReader& in) {
        ++huffmanSegments_;
        while (in.Ok() && in.Remaining() > 0) {
            const uint8_t classAndId = in.U8();
            const JpegHuffmanTable table = BuildJpegHuffmanTable(in);
            if (JpegTables* tables = TablesWithId(classAndId & ~kAcTableClass)) {
                (classAndId & kAcTableClass ? tables->ac : tables->dc) = table;
            }
        }
    }

    JpegHeader header_;
    size_t quantisationSegments_ = 0;
    size_t huffmanSegments_ = 0;
};

std::optional<Marker> ReadMarker(ByteReader& in) {
    uint8_t byte = in.U8();
    if (byte != kJpegMarkerPrefix) return std::nullopt;
    // Any number of fill bytes: the format allows them before a marker, and encoders write them.
    while (byte == kJpegMarkerPrefix) byte = in.U8();
    return in.Ok() ? std::optional(Marker{byte}) : std::nullopt;
}

}  // namespace

std::optional<JpegHeader> ParseJpegMarkers(Bytes file) {
    ByteReader in(file);
    if (ReadMarker(in) != Marker::StartOfImage) return std::nullopt;
    HeaderParser parser;
    while (const std::optional<Marker> marker = ReadMarker(in)) {
        if (*marker >= Marker::FirstRestart && *marker <= Marker::LastRestart) continue;  // these have no payload
        const uint16_t length = in.U16Be();
        if (length < sizeof length) break;
        const Bytes payload = in.Bytes(length - sizeof length);
        if (!in.Ok()) break;
        if (*marker == Marker::StartOfScan) return parser.Finish(in.Rest());
        if (!parser.Take(*marker, payload)) break;
    }
    return std::nullopt;
}

}  // namespace foyer
