#include "update/net/download.h"

#include <algorithm>

#include "update/net/net_debug.h"
#include "update/net/usb_copy.h"

namespace foyer {
namespace {

// The caller learns of a request that was not sent only that it failed.
constexpr EFI_STATUS kRequestFailed = static_cast<EFI_STATUS>(-1);

// The file-name entries of a download: the first names what goes to the drives.
struct DownloadFileNameEntry {
    char16_t FileName[kDownloadedNameCapacity];
};
DownloadFileNameEntry gStg2BackupFileNames1[] = {{u"\\Download.zip"}};

// The entry's name, which goes to the drives' root; a name too long for the buffer is cut.
void TakeEntryName(std::u16string_view name) {
    const size_t length = std::min(name.size(), kDownloadedNameCapacity - 1);
    std::copy_n(name.data(), length, gStg2BackupFileNames1[0].FileName);
    gStg2BackupFileNames1[0].FileName[length] = u'\0';
}

// The name without the root's backslash that the first name has.
std::u16string FileNameInRoot() {
    std::u16string_view name = gStg2BackupFileNames1[0].FileName;
    if (name.starts_with(u'\\')) name.remove_prefix(1);
    return std::u16string(name);
}

}  // namespace

char16_t* DownloadedFileName() {
    return gStg2BackupFileNames1[0].FileName;
}

Result<ZipEntry> Download_File(HttpConnection& connection, std::string_view host, std::string_view path,
                               DownloadOptions options, DownloadProgress* progress) {
    if (EFI_ERROR(connection.HTTP_GET(host, path))) {
        NetDebugPrint(u"HTTP_GET File cmd Fail\n");
        return Error(kRequestFailed);
    }
    auto archive = connection.HTTP_RecieveFile(progress);
    if (!archive) {
        NetDebugPrint(u"HTTP_RecieveFile Fail\n");
        return Error(archive.Status());
    }
    NetDebugPrint(u"HTTPptr->zipRomSize = %d\n", archive->size());
    if (!options.unzip) {
        ZipEntry file{FileNameInRoot(), std::move(*archive)};
        if (options.copyToUsb) CopyFileToUSB(file.name, file.data);
        return file;
    }
    NetDebugLog log;
    auto file = UnzipFirstEntry(*archive, &log);
    NetDebugFlush(log);
    if (file) {
        TakeEntryName(file->name);
        NetDebugPrint(u"gStg2BackupFileNames1[0].FileName = %s, outFileName = %s\n", gStg2BackupFileNames1[0].FileName,
                      file->name);
    }
    NetDebugPrint(u"gStg2BackupFileNames1[0].FileName = %s\n", gStg2BackupFileNames1[0].FileName);
    NetDebugPrint(u"*Rom = %x\n", file ? file->data.data() : nullptr);
    NetDebugPrint(u"*RomSize = %d\n", file ? file->data.size() : 0);
    if (!file) {
        NetDebugPrint(u"File Unzip fail, Status = %r\n", file.Status());
        return Error(file.Status());
    }
    if (options.copyToUsb) CopyFileToUSB(file->name, file->data);
    return file;
}

}  // namespace foyer
