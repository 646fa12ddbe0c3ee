#include "update/net/download.h"

#include "update/net/net_debug.h"
#include "update/net/usb_copy.h"

namespace foyer {

Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadOptions options, DownloadProgress* progress) {
    NetDebugPrint(u"Download_File\n");
    if (const EFI_STATUS status = connection.HTTP_GET(host, path); EFI_ERROR(status)) {
        NetDebugPrint(u"HTTP_GET File cmd Fail\n");
        return Error(status);
    }
    auto archive = connection.HTTP_RecieveFile(progress);
    if (!archive) {
        NetDebugPrint(u"HTTP_RecieveFile Fail\n");
        return Error(archive.Status());
    }
    NetDebugPrint(u"HTTPptr->zipRomSize = %d\n", archive->size());
    NetDebugLog log;
    auto file = options.unzip ? UnzipFirstEntry(*archive, &log)
                              : Result<ZipEntry>(ZipEntry{std::u16string(options.archiveName), std::move(*archive)});
    NetDebugFlush(log);
    if (!file) {
        NetDebugPrint(u"File Unzip fail, Status = %r\n", file.Status());
        return Error(file.Status());
    }
    if (options.copyToUsb) CopyFileToUSB(file->name, file->data);
    return file;
}

}  // namespace foyer
