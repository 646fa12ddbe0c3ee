// The machine's file systems, with those on USB drives marked, and their files by paths like "fs1:\dir\name".
// A volume's number is its place in one list, and means nothing to another list or to any other program.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/file.h"

namespace foyer {

struct Volume {
    EFI_HANDLE handle;
    bool onUsb;               // a USB CD-ROM does not count
    std::u16string name;      // "fs1:\", the path of its root
    std::u16string label;     // "fs1:\ [7600 MB]", or the name when the size is not known
    std::u16string usbLabel;  // "fs1:\ [USB 7600 MB]", the name of the drive's rows
};

struct UsbVolumeList {
    std::vector<Volume> volumes;     // by their numbers
    std::vector<Volume> usbVolumes;  // those of them that are on USB drives
};

// The longest path of a folder that a page lets the user step into, in characters without the terminator.
inline constexpr size_t kUsbPathCapacity = 349;

// Empty when the machine has no file system.
UsbVolumeList ScanUsbVolumes();

// The lines of a list of the USB drives, in the order of `usbVolumes`.
std::vector<std::u16string> UsbDriveLabels(const UsbVolumeList& list);

// The N of a path that begins with "fsN:".
std::optional<uint64_t> VolumeNumberFromPath(std::u16string_view path);

// ReadUsbFile() then reads it.
Result<File> OpenUsbFile(const UsbVolumeList& list, std::u16string_view path, uint64_t mode = EFI_FILE_MODE_READ);
// The whole file, from its start; a file that gives fewer bytes than its size is an error.
inline Result<Buffer> ReadUsbFile(const File& file) {
    return file.ReadAll();
}
// Empty, whether or not it was there.
Result<File> CreateUsbFile(const UsbVolumeList& list, std::u16string_view path);
// Writes from the file's start. Success means that every byte has reached the drive.
EFI_STATUS WriteUsbFile(const File& file, Bytes data);
// Writes the data under a passing name first, so that the file of this path is only replaced by a complete one; after a
// failure the old file is still there.
EFI_STATUS ReplaceUsbFile(const UsbVolumeList& list, std::u16string_view path, Bytes data);

using DirListing = std::vector<FileInfo>;

// Every directory but ".", and the files whose names contain one of the patterns.
Result<DirListing> ListUsbDirectory(const UsbVolumeList& list, std::u16string_view path,
                                    std::initializer_list<std::u16string_view> patterns);

// A line of a folder's list: the entry's time, "<DIR>" or its size, and its name.
std::u16string ListingLine(const FileInfo& entry);
std::vector<std::u16string> ListingLines(const DirListing& listing);

// The folder that a directory of the folder `path` leads to, the one above for "..". Null when that path would be
// longer than `capacity` characters.
std::optional<std::u16string> FolderAfter(std::u16string_view path, const FileInfo& directory,
                                          size_t capacity = kUsbPathCapacity);

}  // namespace foyer
