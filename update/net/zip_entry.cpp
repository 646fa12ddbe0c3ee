#include "update/net/zip_entry.h"

#include <zlib.h>

#include "base/byte_reader.h"
#include "base/text.h"

namespace foyer {
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;  // "PK\3\4"
constexpr int kRawDeflateWindow = -MAX_WBITS;
// Deflate's longest match gives at most this many bytes for each byte of input, so a header that claims more lies,
// and no buffer is taken on its word.
constexpr uint64_t kMostDeflateExpansion = 1032;

enum class ZipMethod : uint16_t { Stored = 0, Deflated = 8 };

struct [[gnu::packed]] ZipLocalHeader {
    uint32_t signature;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint32_t modified;
    uint32_t crc32;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint16_t nameLength;
    uint16_t extraLength;
};
static_assert(sizeof(ZipLocalHeader) == 30);

// The last component of a path written with either separator; nothing for a name that is only a directory or a
// reference to one.
std::u16string BaseName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\:");
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") return {};
    for (const char c : base) {
        if (static_cast<uint8_t>(c) < ' ') return {};
    }
    return Widen(base.substr(0, kMaxZipEntryName));
}

// The bytes produced: a stream that ends early leaves its CRC-32 to tell, one that would overrun the size its header
// gave fails.
Result<size_t> Inflate(Bytes input, MutableBytes output) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflateWindow) != Z_OK) return Error(EFI_OUT_OF_RESOURCES);
    stream.next_in = const_cast<uint8_t*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&stream, Z_FINISH);
    const size_t produced = output.size() - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return Error(EFI_CRC_ERROR);
    return produced;
}

}  // namespace

Result<ZipEntry> UnzipFirstEntry(Bytes archive, NetDebugLog* log) {
    NetDebugLog unread;
    NetDebugLog& out = log != nullptr ? *log : unread;
    out.Print(u"Unzip ROM \n");
    ByteReader in(archive);
    const auto header = in.Read<ZipLocalHeader>();
    const std::string path = AsciiIn(in.Bytes(header.nameLength));
    in.Skip(header.extraLength);
    const Bytes compressed = in.Bytes(header.compressedSize);
    // What is not a local header, or is packed another way, never reaches the inflater as if it were.
    if (!in.Ok() || header.signature != kLocalHeaderSignature) return Error(EFI_CRC_ERROR);
    out.Print(u" read Zip File C8outFileName = %a\n", path);

    ZipEntry entry{.name = BaseName(path)};
    if (entry.name.empty()) return Error(EFI_CRC_ERROR);
    if (header.uncompressedSize > compressed.size() * kMostDeflateExpansion) return Error(EFI_CRC_ERROR);
    auto data = Buffer::Allocate(header.uncompressedSize);
    RETURN_IF_ERROR(data.Status());
    entry.data = std::move(*data);

    switch (static_cast<ZipMethod>(header.method)) {
    case ZipMethod::Deflated: {
        out.Print(u"puff \n");
        const auto produced = Inflate(compressed, entry.data);
        RETURN_IF_ERROR(produced.Status());
        RETURN_IF_ERROR(entry.data.Resize(*produced));
        out.Print(u"puff2 \n");
        break;
    }
    case ZipMethod::Stored:
        if (compressed.size() != entry.data.size()) return Error(EFI_CRC_ERROR);
        CopyBytes(entry.data, compressed);
        break;
    default: return Error(EFI_UNSUPPORTED);
    }
    const uint32_t crc = static_cast<uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
    if (const uint32_t written = header.crc32; crc != written) {
        out.Print(u"Check CRC32 error: %x != %x\n", written, crc);
        return Error(EFI_CRC_ERROR);
    }
    out.Print(u"Check CRC32 ok!!\n");
    out.Print(u"Unzip ROM2 \n");
    // The image's first word and the one 16 bytes in, where the image is that long.
    const Bytes image(entry.data.data(), entry.data.size());
    const auto first = LoadAt<uint64_t>(image, 0);
    const auto sixteen = LoadAt<uint64_t>(image, 16);
    if (first && sixteen) out.Print(u"Unzip outputBuffer = %lx, 10h = %lx\n", *first, *sixteen);
    out.Print(u"Unzip outputBufferSize = %x, HTTPptr->RomSize = %d\n", entry.data.size(), entry.data.size());
    out.Print(u"HTTPptr->outFileName = %s, outFileName = %s\n", entry.name, entry.name);
    return entry;
}

}  // namespace foyer
