#include "base/file.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocol.h"
#include "base/text.h"

namespace foyer {
namespace {

Result<FileInfo> ParseFileInfo(Bytes bytes) {
    ByteReader in(bytes);
    FileInfo info{in.Read<EFI_FILE_INFO>(), Utf16In(in.Rest())};
    if (!in.Ok()) return Error(EFI_VOLUME_CORRUPTED);
    return info;
}

}  // namespace

Result<File> File::OpenVolume(EFI_HANDLE handle) {
    auto* fileSystem = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle);
    if (fileSystem == nullptr) return Error(EFI_UNSUPPORTED);
    EFI_FILE_PROTOCOL* root = nullptr;
    RETURN_IF_ERROR(fileSystem->OpenVolume(fileSystem, &root));
    return File(root);
}

Result<File> File::Open(std::u16string_view path, uint64_t mode) const {
    EFI_FILE_PROTOCOL* file = nullptr;
    RETURN_IF_ERROR(file_->Open(Get(), &file, std::u16string(path).c_str(), mode, 0));
    return File(file);
}

Result<File> File::Create(std::u16string_view path) const {
    auto file = Open(path, kReadWrite | EFI_FILE_MODE_CREATE);
    RETURN_IF_ERROR(file.Status());
    auto info = file->Info();
    RETURN_IF_ERROR(info.Status());
    if (info->IsDirectory()) return Error(EFI_ACCESS_DENIED);
    if (std::exchange(info->header.FileSize, 0) != 0) RETURN_IF_ERROR(file->SetInfo(*info));
    return file;
}

Result<FileInfo> File::Info() const {
    const auto bytes = QueryBuffer(
        [this](void* data, size_t* size) { return file_->GetInfo(Get(), &EFI_FILE_INFO::kGuid, size, data); });
    RETURN_IF_ERROR(bytes.Status());
    return ParseFileInfo(*bytes);
}

Result<std::vector<FileInfo>> File::List() const {
    RETURN_IF_ERROR(Seek(0));
    std::vector<FileInfo> entries;
    while (true) {
        const auto bytes = QueryBuffer([this](void* data, size_t* size) { return file_->Read(Get(), size, data); });
        if (!bytes || bytes->empty()) return entries;
        auto entry = ParseFileInfo(*bytes);
        if (!entry) return entries;
        entries.push_back(std::move(*entry));
    }
}

Result<size_t> File::Read(MutableBytes into) const {
    size_t size = into.size();
    if (size != 0) RETURN_IF_ERROR(file_->Read(Get(), &size, into.data()));
    return size;
}

Result<Buffer> File::ReadAll() const {
    const auto info = Info();
    RETURN_IF_ERROR(info.Status());
    RETURN_IF_ERROR(Seek(0));
    auto contents = Buffer::Allocate(info->Size());
    RETURN_IF_ERROR(contents.Status());
    const auto count = Read(*contents);
    RETURN_IF_ERROR(count.Status());
    if (*count != contents->size()) return Error(EFI_END_OF_FILE);
    return contents;
}

EFI_STATUS File::Write(Bytes bytes) const {
    size_t size = bytes.size();
    if (size != 0) RETURN_IF_ERROR(file_->Write(Get(), &size, bytes.data()));
    return size == bytes.size() ? EFI_SUCCESS : EFI_VOLUME_FULL;
}

EFI_STATUS File::Seek(uint64_t position) const {
    return file_->SetPosition(Get(), position);
}

EFI_STATUS File::Flush() const {
    return file_->Flush(Get());
}

EFI_STATUS File::Rename(std::u16string_view name) const {
    const auto info = Info();
    return info ? SetInfo({info->header, std::u16string(name)}) : info.Status();
}

EFI_STATUS File::Delete() {
    EFI_FILE_PROTOCOL* file = file_.release();
    const EFI_STATUS status = file->Delete(file);
    return status == EFI_WARN_DELETE_FAILURE ? EFI_ACCESS_DENIED : status;
}

EFI_STATUS File::SetInfo(FileInfo info) const {
    info.header.Size = sizeof info.header + (info.name.size() + 1) * sizeof(char16_t);
    const auto bytes = ByteWriter().Write(info.header).Utf16z(info.name).Take();
    return file_->SetInfo(Get(), &EFI_FILE_INFO::kGuid, bytes.size(), bytes.data());
}

}  // namespace foyer
