// A PortFile for each kind of device. Each function gives null when there is nothing to open.
#pragma once

#include <optional>

#include "gui/files/port_file.h"

namespace foyer {

std::unique_ptr<PortFile> OpenBuiltInFile(Bytes contents);
std::unique_ptr<PortFile> OpenMemoryRange(uintptr_t address, uint64_t length);
std::unique_ptr<PortFile> OpenFileSystemFile(EFI_HANDLE fileSystem, std::string_view path, uint64_t mode);
// A length of 0 runs to the end of the device.
std::unique_ptr<PortFile> OpenBlockRange(EFI_HANDLE device, uint64_t offset, uint64_t length);
std::unique_ptr<PortFile> OpenLoadFileDevice(EFI_HANDLE device);
std::unique_ptr<PortFile> OpenWholeVolume(EFI_HANDLE volume);
// `name` is the file's GUID, with or without dashes, or its user-interface name.
std::unique_ptr<PortFile> OpenVolumeFile(EFI_HANDLE volume, std::string_view name, EFI_SECTION_TYPE section);

}  // namespace foyer
