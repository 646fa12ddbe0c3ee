// Fetching the firmware archive: download, unpack its first entry, and leave a copy on the USB drives.
#pragma once

#include "update/net/http_client.h"
#include "update/net/zip_entry.h"

namespace foyer {

// The unpacked image, whose CRC-32 has been checked. The copy to the USB drives does not decide the result.
Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadProgress* progress = nullptr);

}  // namespace foyer
