// An open file or directory, closed with its owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/buffer.h"
#include "uefi/file_system.h"

namespace foyer {

struct FileInfo {
    EFI_FILE_INFO header;
    std::u16string name;

    bool IsDirectory() const { return (header.Attribute & EFI_FILE_DIRECTORY) != 0; }
    uint64_t Size() const { return header.FileSize; }
};

class File {
public:
    static constexpr uint64_t kReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

    // The root directory of the file system on this handle.
    static Result<File> OpenVolume(EFI_HANDLE handle);

    Result<File> Open(std::u16string_view path, uint64_t mode = EFI_FILE_MODE_READ) const;
    Result<File> Create(std::u16string_view path) const;  // empty, whether or not it was there

    Result<FileInfo> Info() const;
    Result<std::vector<FileInfo>> List() const;  // a read that fails ends the list, with the entries before it

    Result<size_t> Read(MutableBytes into) const;  // fewer bytes at the end of the file
    Result<Buffer> ReadAll() const;
    EFI_STATUS Write(Bytes bytes) const;  // a short write is an error
    EFI_STATUS Seek(uint64_t position) const;
    EFI_STATUS Flush() const;  // closing reports no error, so a writer ends with this

    EFI_STATUS Rename(std::u16string_view name) const;
    EFI_STATUS Delete();  // also closes it

    EFI_FILE_PROTOCOL* Get() const { return file_.get(); }

private:
    struct Closer {
        void operator()(EFI_FILE_PROTOCOL* file) const { file->Close(file); }
    };

    explicit File(EFI_FILE_PROTOCOL* file) : file_(file) {}
    EFI_STATUS SetInfo(FileInfo info) const;

    std::unique_ptr<EFI_FILE_PROTOCOL, Closer> file_;
};

}  // namespace foyer
