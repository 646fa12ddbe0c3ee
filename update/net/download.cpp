#include "update/net/download.h"

#include "update/net/usb_copy.h"

namespace foyer {

Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadOptions options, DownloadProgress* progress) {
    auto archive = connection.Get(host, path, progress);
    RETURN_IF_ERROR(archive.Status());
    auto file = options.unzip ? UnzipFirstEntry(*archive)
                              : Result<ZipEntry>(ZipEntry{kDownloadedArchiveName, std::move(*archive)});
    RETURN_IF_ERROR(file.Status());
    if (options.copyToUsb) CopyFileToUSB(file->name, file->data);
    return file;
}

}  // namespace foyer
