// Fetching the firmware archive: download, unpack its first entry, and leave a copy on the USB drives.
#pragma once

#include "update/net/http_client.h"
#include "update/net/zip_entry.h"

namespace foyer {

struct DownloadOptions {
    bool unzip = true;                                  // else the archive itself is the result
    bool copyToUsb = true;                              // of the result, under its name
    std::u16string_view archiveName = u"Download.zip";  // the name of an archive that is not unpacked
};

// The unpacked image, whose CRC-32 has been checked, or the archive as it came. The copy to the USB drives does not
// decide the result.
Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadOptions options = {}, DownloadProgress* progress = nullptr);

}  // namespace foyer
