// The first file of a downloaded ZIP archive.
#pragma once

#include <string>

#include "base/buffer.h"
#include "base/result.h"
#include "update/net/net_debug.h"

namespace foyer {

struct ZipEntry {
    std::u16string name;  // its base name: a path in the archive never reaches the drive
    Buffer data;          // inflated, and its CRC-32 checked
};

inline constexpr size_t kMaxZipEntryName = 127;  // longer names are cut

// The entry holds the bytes its data inflates to. Fails with EFI_CRC_ERROR when the archive is cut short, its data
// overruns the size its header gives or does not match its CRC-32, or the entry has no usable name; EFI_UNSUPPORTED
// for a method other than deflate or store. Each step is written to `log`.
Result<ZipEntry> UnzipFirstEntry(Bytes archive, NetDebugLog* log = nullptr);

}  // namespace foyer
