// Finds a file of the firmware volumes inside an update image, and a section of it, through nested volumes and
// compressed or GUID-defined sections. Every size and offset is checked against what holds it.
#pragma once

#include <vector>

#include "base/buffer.h"
#include "base/pool.h"
#include "uefi/firmware_volume.h"

namespace foyer {

class VolumeWalker {
public:
    // Unpacked data stays with the walker, since what it finds may lie inside it.
    VolumeWalker() = default;
    VolumeWalker(const VolumeWalker&) = delete;
    VolumeWalker& operator=(const VolumeWalker&) = delete;

    // The file, from its header on, in the first volume that has it. Volumes lie on 4 KiB steps.
    Result<Bytes> FindFfsFileInVolumes(Bytes buffer, const EFI_GUID& file);
    // The section, from its header on, in the file's sections, or with no file in `buffer` as a section stream.
    Result<Bytes> FindFfsSection(Bytes buffer, const EFI_GUID* file, EFI_SECTION_TYPE type);
    // Unpacks a compression section and looks for the section type in what it holds.
    Result<Bytes> ExpandCompressionSection(Bytes section, EFI_SECTION_TYPE type);

private:
    Result<Bytes> FindInVolume(Bytes volume, size_t firstFile, const EFI_GUID& file);
    Result<Bytes> FindInStream(Bytes stream, EFI_SECTION_TYPE type);
    Result<Bytes> ExtractGuidedSection(Bytes section, EFI_SECTION_TYPE type);
    Result<Bytes> Keep(Buffer buffer);

    std::vector<Buffer> unpacked_;
    std::vector<PoolPtr<void>> extracted_;
    int depth_ = 0;
};

// What follows a section's header.
Bytes SectionData(Bytes section);

// Each expansion adds a level; deeper images are refused rather than followed.
inline constexpr int kMaxVolumeNesting = 8;
// An LZMA section that claims more is refused before anything is allocated.
inline constexpr uint64_t kMaxUnpackedSize = 64 << 20;

}  // namespace foyer
