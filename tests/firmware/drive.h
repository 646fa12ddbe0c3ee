// A drive with a file system in memory. As on FAT, paths use backslashes and their case does not matter.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/device_path.h"
#include "uefi/disk.h"
#include "uefi/file_system.h"

namespace foyer::test {

struct Drive {
    struct Entry {
        std::u16string name;  // as it was spelled
        bool directory = false;
        std::vector<uint8_t> data{};
        EFI_TIME modified{};
    };

    // Makes the folders on the way.
    void Put(std::u16string_view filePath, Bytes data);
    std::optional<std::vector<uint8_t>> Get(std::u16string_view filePath) const;
    std::vector<std::u16string> List(std::u16string_view folder = u"") const;

    // Takes its protocols away; files that are still open answer EFI_NO_MEDIA.
    void Unplug();

    EFI_HANDLE handle = nullptr;
    DevicePath path;
    std::u16string label;
    size_t capacity = size_t{64} << 20;
    EFI_BLOCK_IO_MEDIA media{};  // its ReadOnly protects the files
    size_t openFiles = 0;
    std::map<std::u16string, Entry> entries;  // by full path in upper case; the root's is empty
};

// Both live as long as the process. Their handle has a device path, block I/O and the file system.
Drive& AddDrive(const DevicePath& path, bool removable = false);
Drive& AddUsbDrive(std::u16string_view label = u"USB");

}  // namespace foyer::test
