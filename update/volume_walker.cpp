#include "update/volume_walker.h"

#include <cstdlib>
#include <lzma/LzmaDec.h>

#include "base/byte_reader.h"
#include "base/protocol.h"
#include "uefi/decompress.h"

namespace foyer {
namespace {

constexpr size_t kVolumeStep = 4096;
constexpr size_t kLargeFileHeaderSize = sizeof(EFI_FFS_FILE_HEADER) + sizeof(uint64_t);
constexpr size_t kExtendedSectionHeaderSize = sizeof(EFI_COMMON_SECTION_HEADER) + sizeof(uint32_t);
constexpr uint8_t kFreeSpace = 0xFF;
constexpr uint32_t kEndOfStream = 0xFFFFFFFF;

// The stand-alone LZMA layout: properties, then the unpacked size.
constexpr size_t kLzmaHeaderSize = LZMA_PROPS_SIZE + sizeof(uint64_t);

struct SectionHeader {
    size_t size = 0;  // header included
    size_t headerSize = sizeof(EFI_COMMON_SECTION_HEADER);
    EFI_SECTION_TYPE type = 0;
};

// Empty when the header does not fit, or its size does not cover itself or overruns the stream.
std::optional<SectionHeader> ReadSectionHeader(Bytes stream) {
    ByteReader in(stream);
    SectionHeader header{.size = in.U24()};
    header.type = in.U8();
    if (header.size == EFI_SECTION_EXTENDED_SIZE) {
        header.size = in.U32();
        header.headerSize = kExtendedSectionHeaderSize;
    }
    if (!in.Ok() || header.size < header.headerSize || header.size > stream.size()) return std::nullopt;
    return header;
}

struct FileHeader {
    EFI_GUID name;
    EFI_FV_FILETYPE type = 0;
    uint8_t state = 0;
    uint64_t size = 0;
    size_t headerSize = sizeof(EFI_FFS_FILE_HEADER);
};

std::optional<FileHeader> ReadFileHeader(Bytes volume, size_t offset) {
    ByteReader in(volume.subspan(std::min(offset, volume.size())));
    FileHeader header{.name = in.Guid()};
    in.Skip(2);  // the checksums
    header.type = in.U8();
    const uint8_t attributes = in.U8();
    header.size = in.U24();
    header.state = in.U8();
    if ((attributes & FFS_ATTRIB_LARGE_FILE) != 0) {
        header.size = in.U64();
        header.headerSize = kLargeFileHeaderSize;
    }
    if (!in.Ok()) return std::nullopt;
    return header;
}

struct VolumeHeader {
    uint64_t length = 0;
    size_t firstFile = 0;
};

// A volume whose sizes do not hold together counts as none, and the search goes on past it.
std::optional<VolumeHeader> ReadVolumeHeader(Bytes buffer) {
    ByteReader in(buffer);
    in.Skip(offsetof(EFI_FIRMWARE_VOLUME_HEADER, FvLength));
    VolumeHeader header{.length = in.U64()};
    const uint32_t signature = in.U32();
    in.Skip(sizeof(uint32_t));  // attributes
    header.firstFile = in.U16();
    in.Skip(sizeof(uint16_t));  // checksum
    const uint16_t extendedHeader = in.U16();
    if (!in.Ok() || signature != EFI_FVH_SIGNATURE) return std::nullopt;
    if (extendedHeader != 0) {
        // The extended header belongs to the volume, so it is looked for only within the length claimed.
        const Bytes volume = buffer.first(std::min<size_t>(header.length, buffer.size()));
        ByteReader extended(volume.subspan(std::min<size_t>(extendedHeader, volume.size())));
        extended.Skip(offsetof(EFI_FIRMWARE_VOLUME_EXT_HEADER, ExtHeaderSize));
        const uint32_t extendedSize = extended.U32();
        if (!extended.Ok()) return std::nullopt;
        header.firstFile = AlignUp(size_t{extendedHeader} + extendedSize, EFI_FFS_FILE_ALIGNMENT);
    }
    if (header.length < sizeof(EFI_FIRMWARE_VOLUME_HEADER) || header.length > buffer.size() ||
        header.firstFile > header.length)
        return std::nullopt;
    return header;
}

}  // namespace

Bytes SectionData(Bytes section) {
    const auto header = ReadSectionHeader(section);
    return header ? section.subspan(header->headerSize, header->size - header->headerSize) : Bytes{};
}

Result<Bytes> VolumeWalker::Keep(Buffer buffer) {
    unpacked_.push_back(std::move(buffer));
    return Bytes(unpacked_.back());
}

Result<Bytes> VolumeWalker::FindFfsFileInVolumes(Bytes buffer, const EFI_GUID& file) {
    if (depth_ >= kMaxVolumeNesting) return Error(EFI_NOT_FOUND);
    ++depth_;
    EFI_STATUS result = EFI_NOT_FOUND;
    for (size_t start = 0; start < buffer.size();) {
        const Bytes rest = buffer.subspan(start);
        const auto volume = ReadVolumeHeader(rest);
        if (!volume) {
            start += kVolumeStep;
            continue;
        }
        auto found = FindInVolume(rest.first(volume->length), volume->firstFile, file);
        if (found) {
            --depth_;
            return found;
        }
        if (found.Status() != EFI_NOT_FOUND) result = found.Status();
        start += volume->length;
    }
    --depth_;
    return Error(result);
}

Result<Bytes> VolumeWalker::FindInVolume(Bytes volume, size_t firstFile, const EFI_GUID& file) {
    EFI_STATUS result = EFI_NOT_FOUND;
    size_t offset = firstFile;
    while (offset < volume.size()) {
        const auto header = ReadFileHeader(volume, offset);
        if (!header || header->state == kFreeSpace) break;
        // A file that does not cover its own header, or overruns the volume, ends the walk of this volume.
        if (header->size < header->headerSize || header->size > volume.size() - offset) break;
        const Bytes contents = volume.subspan(offset, header->size);
        if (header->name == file) return contents;
        if (header->type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) {
            const auto image = FindInStream(contents.subspan(header->headerSize), EFI_SECTION_FIRMWARE_VOLUME_IMAGE);
            auto found = image ? FindFfsFileInVolumes(SectionData(*image), file) : Result<Bytes>(Error(image.Status()));
            if (found) return found;
            result = found.Status();
        }
        offset += AlignUp(header->size, EFI_FFS_FILE_ALIGNMENT);
    }
    return Error(result);
}

Result<Bytes> VolumeWalker::FindFfsSection(Bytes buffer, const EFI_GUID* file, EFI_SECTION_TYPE type) {
    if (!file) return FindInStream(buffer, type);
    const auto found = FindFfsFileInVolumes(buffer, *file);
    RETURN_IF_ERROR(found.Status());
    const auto header = ReadFileHeader(*found, 0);
    if (header->type == EFI_FV_FILETYPE_RAW || header->type == EFI_FV_FILETYPE_FFS_PAD) return Error(EFI_NOT_FOUND);
    return FindInStream(found->subspan(header->headerSize), type);
}

Result<Bytes> VolumeWalker::FindInStream(Bytes stream, EFI_SECTION_TYPE type) {
    size_t offset = 0;
    while (stream.size() - offset >= sizeof(EFI_COMMON_SECTION_HEADER)) {
        const Bytes rest = stream.subspan(offset);
        if (LoadAt<uint32_t>(rest) == kEndOfStream) break;
        const auto header = ReadSectionHeader(rest);
        if (!header) break;
        const Bytes section = rest.first(header->size);
        if (header->type == type) return section;
        if (header->type == EFI_SECTION_GUID_DEFINED) {
            auto found = ExtractGuidedSection(section, type);
            if (found || found.Status() != EFI_UNSUPPORTED) return found;
        } else if (header->type == EFI_SECTION_COMPRESSION) {
            auto found = ExpandCompressionSection(section, type);
            if (found) return found;
        }
        offset += AlignUp(header->size, EFI_SECTION_ALIGNMENT);
        if (offset > stream.size()) break;
    }
    return Error(EFI_NOT_FOUND);
}

// EFI_UNSUPPORTED when nothing could extract it, so that the walk goes on with the next section.
Result<Bytes> VolumeWalker::ExtractGuidedSection(Bytes section, EFI_SECTION_TYPE type) {
    ByteReader in(SectionData(section));
    const EFI_GUID definition = in.Guid();
    if (!in.Ok()) return Error(EFI_UNSUPPORTED);
    auto* extraction = static_cast<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*>(LocateInterface(definition));
    if (!extraction) return Error(EFI_UNSUPPORTED);
    void* output = nullptr;
    size_t outputSize = 0;
    uint32_t authentication = 0;
    const EFI_STATUS status =
        extraction->ExtractSection(extraction, section.data(), &output, &outputSize, &authentication);
    if (EFI_ERROR(status) || !output) return Error(EFI_UNSUPPORTED);
    extracted_.emplace_back(output);
    if (depth_ >= kMaxVolumeNesting) return Error(EFI_NOT_FOUND);
    ++depth_;
    auto found = FindInStream({static_cast<const uint8_t*>(output), outputSize}, type);
    --depth_;
    return found;
}

namespace {

void* LzmaAllocate(void*, size_t size) {
    return std::malloc(size);
}
void LzmaFree(void*, void* address) {
    std::free(address);
}
ISzAlloc lzmaAllocator = {LzmaAllocate, LzmaFree};

Result<Buffer> DecodeLzma(Bytes data) {
    if (data.size() <= kLzmaHeaderSize) return Error(EFI_INVALID_PARAMETER);
    const uint64_t unpackedSize = LoadAt<uint64_t>(data.subspan(LZMA_PROPS_SIZE)).value_or(0);
    if (unpackedSize > kMaxUnpackedSize) return Error(EFI_OUT_OF_RESOURCES);
    auto destination = Buffer::Allocate(unpackedSize);
    RETURN_IF_ERROR(destination.Status());
    SizeT destinationSize = destination->size();
    SizeT sourceSize = data.size() - kLzmaHeaderSize;
    ELzmaStatus status{};
    const SRes result = LzmaDecode(destination->data(), &destinationSize, data.data() + kLzmaHeaderSize, &sourceSize,
                                   data.data(), LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status, &lzmaAllocator);
    if (result != SZ_OK || destinationSize != destination->size()) return Error(EFI_VOLUME_CORRUPTED);
    return destination;
}

Result<Buffer> DecodeStandard(EFI_DECOMPRESS_PROTOCOL& decompress, Bytes data) {
    if (data.size() > UINT32_MAX) return Error(EFI_INVALID_PARAMETER);
    const auto size = static_cast<uint32_t>(data.size());
    uint32_t destinationSize = 0, scratchSize = 0;
    RETURN_IF_ERROR(decompress.GetInfo(&decompress, data.data(), size, &destinationSize, &scratchSize));
    if (destinationSize > kMaxUnpackedSize || scratchSize > kMaxUnpackedSize) return Error(EFI_OUT_OF_RESOURCES);
    auto destination = Buffer::Allocate(destinationSize);
    auto scratch = Buffer::Allocate(scratchSize);
    RETURN_IF_ERROR(destination.Status());
    RETURN_IF_ERROR(scratch.Status());
    RETURN_IF_ERROR(decompress.Decompress(&decompress, data.data(), size, destination->data(), destinationSize,
                                          scratch->data(), scratchSize));
    return destination;
}

}  // namespace

Result<Bytes> VolumeWalker::ExpandCompressionSection(Bytes section, EFI_SECTION_TYPE type) {
    auto* decompress = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
    if (!decompress) return Error(EFI_NOT_FOUND);
    ByteReader in(SectionData(section));
    in.Skip(sizeof(uint32_t));
    const uint8_t compression = in.U8();
    const Bytes data = in.Rest();
    if (!in.Ok()) return Error(EFI_VOLUME_CORRUPTED);
    if (depth_ >= kMaxVolumeNesting) return Error(EFI_NOT_FOUND);

    Bytes unpacked = data;
    if (compression != EFI_NOT_COMPRESSED) {
        auto buffer = compression == EFI_STANDARD_COMPRESSION ? DecodeStandard(*decompress, data) : DecodeLzma(data);
        RETURN_IF_ERROR(buffer.Status());
        unpacked = *Keep(std::move(*buffer));
    }
    ++depth_;
    auto found = FindInStream(unpacked, type);
    --depth_;
    return found;
}

}  // namespace foyer
