// The files that fonts and pictures are read from: those built into the driver, and those on the machine's devices.
#pragma once

#include <memory>
#include <string_view>

#include "base/buffer.h"
#include "uefi/file_system.h"
#include "uefi/firmware_volume.h"

namespace foyer {

inline constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";

enum class SeekFrom { Start, Current, End };

class PortFile {
public:
    enum class Origin { BuiltIn, Device };

    virtual ~PortFile() = default;

    uint64_t Size() const { return size_; }
    uint64_t Position() const { return position_; }

    // All of `into`, or nothing: EFI_END_OF_FILE when the file has less left.
    EFI_STATUS Read(MutableBytes into);
    // A position beyond the end gives EFI_INVALID_PARAMETER for a built-in file and EFI_NOT_FOUND for a device's.
    // From the end, a built-in file goes to its end whatever the offset; a device's file is sought so only with the
    // offset 0 (else EFI_UNSUPPORTED).
    virtual EFI_STATUS Seek(uint64_t offset, SeekFrom from);

protected:
    explicit PortFile(uint64_t size, Origin origin = Origin::Device) : size_(size), origin_(origin) {}

private:
    // The range is inside the file.
    virtual EFI_STATUS ReadAt(uint64_t position, MutableBytes into) = 0;
    virtual bool AdvancesOnRead() const { return true; }

    uint64_t size_;
    Origin origin_;
    uint64_t position_ = 0;
};

// The exact name of a built-in file, or "file://" and a path. A path is looked for on the driver's own file system
// first and then on all others, unless it names one, as in "file://fs2:\img\a.bmp". Null when nothing opens.
std::unique_ptr<PortFile> OpenPortFile(std::string_view name, uint64_t mode = EFI_FILE_MODE_READ);

// The whole of the file that OpenPortFile() finds.
Result<Buffer> LoadPortFile(std::string_view name);

// A device, a colon and the rest. Devices are numbered in the firmware's order; the numbers of the rest are
// hexadecimal.
//     <volume label>:<path>, fs<N>:<path>    a file; a label may be cut short, and have "_" for a blank
//     fv<N>:[<GUID or name>[:<section type>]]  a firmware volume, one of its files (type 0), or a section
//     a:<address>[:<length>]                   memory
//     b<N>:<offset>[:<length>]                 a block device
//     l<N>:                                    what a load-file device serves
std::unique_ptr<PortFile> OpenPortFilePath(std::string_view path, uint64_t mode = EFI_FILE_MODE_READ,
                                           EFI_SECTION_TYPE defaultSection = EFI_SECTION_ALL);

}  // namespace foyer
