#include "update/net/download.h"

#include "update/net/usb_copy.h"

namespace foyer {

Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadProgress* progress) {
    const auto archive = connection.Get(host, path, progress);
    RETURN_IF_ERROR(archive.Status());
    auto entry = UnzipFirstEntry(*archive);
    RETURN_IF_ERROR(entry.Status());
    CopyFileToUSB(entry->name, entry->data);
    return entry;
}

}  // namespace foyer
