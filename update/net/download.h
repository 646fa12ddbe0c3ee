// Fetching the firmware archive: download, unpack its first entry, and leave a copy on the USB drives.
#pragma once

#include "update/net/http_client.h"
#include "update/net/zip_entry.h"

namespace foyer {

struct DownloadOptions {
    bool unzip = true;      // else the archive itself is the result
    bool copyToUsb = true;  // of the result, under DownloadedFileName()
};

// Characters of DownloadedFileName(), with the terminator.
inline constexpr size_t kDownloadedNameCapacity = 256;

// "\Download.zip" until an archive is unpacked, then "\" and the name of its entry: the name under which a download
// goes to the drives. The HTTP interface shows this buffer to the front end.
char16_t* DownloadedFileName();

// The unpacked image, whose CRC-32 has been checked, or the archive as it came. The copy to the USB drives does not
// decide the result. A failed request gives -1.
Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadOptions options = {}, DownloadProgress* progress = nullptr);

}  // namespace foyer
