/*
 * Serves firmware volumes from memory through the firmware volume protocol, and offers the DXE
 * service that turns a volume image into a new one. A volume comes either from a list of files and
 * sections, which AddFirmwareVolume lays out as a section stream, or from a raw image, which
 * AddFirmwareVolumeImage takes apart; both end in PublishVolume. Reading then works on the stored
 * bodies: ReadSection searches the stream with FindSection, and HandOut passes the bytes on by the
 * protocol's buffer rules.
 */
#include "tests/firmware/volumes.h"

#include <algorithm>
#include <list>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/firmware.h"
#include "tests/firmware/internal.h"
#include "uefi/dxe_services.h"

namespace foyer::test {
namespace {

using Protocol = EFI_FIRMWARE_VOLUME2_PROTOCOL;

// The body starts after the file header: it holds the sections, or the plain contents of a raw
// file.
struct StoredFile {
    EFI_GUID name;
    EFI_FV_FILETYPE type;
    std::vector<uint8_t> body;
};

// Deriving from the protocol lets the services cast their self pointer back to the volume and
// reach its files.
struct Volume : Protocol {
    std::vector<StoredFile> files;
    DevicePath path;
};
// A list, because its elements never move: the published protocol pointers must stay valid as more
// volumes are added.
[[clang::no_destroy]] std::list<Volume> volumes;

const StoredFile* FindFile(Protocol* self, const EFI_GUID& name) {
    const auto& files = static_cast<Volume*>(self)->files;
    const auto file = std::ranges::find(files, name, &StoredFile::name);
    return file == files.end() ? nullptr : &*file;
}

// Counts `instance` down over the sections of this type, looking into those that merely wrap others.
std::optional<Bytes> FindSection(Bytes sections, EFI_SECTION_TYPE type, size_t& instance) {
    // Sections start at multiples of 4 from the start of the stream, so one that ends at offset 10
    // is followed by one at 12.
    for (ByteReader in(sections); !in.AtEnd(); in.Seek(AlignUp(in.Offset(), EFI_SECTION_ALIGNMENT))) {
        const size_t start = in.Offset();
        const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
        // A size field with all bits set means that the real size follows the header as 32 bits.
        // Reading it moves the offset, so the subtraction below removes 8 header bytes instead of
        // 4.
        const size_t size = header.Size == EFI_SECTION_EXTENDED_SIZE ? in.U32() : header.Size;
        const Bytes data = in.Bytes(size - (in.Offset() - start));
        if (!in.Ok()) break;
        // Counts down only on a matching type, so instance 2 finds the third match. The counter is
        // a reference shared with the recursive calls, which numbers wrapped sections together
        // with those around them.
        if (header.Type == type && instance-- == 0) return data;
        const auto wrapper = LoadAt<EFI_GUID_DEFINED_SECTION>(sections.subspan(start, size));
        if (header.Type != EFI_SECTION_GUID_DEFINED || !wrapper) continue;
        // Contents that need processing, such as decompression, are not a plain section stream, so
        // the wrapper is passed over.
        if ((wrapper->Attributes & EFI_GUIDED_SECTION_PROCESSING_REQUIRED) || wrapper->DataOffset < sizeof *wrapper)
            continue;
        // DataOffset counts from the start of the wrapper: with start 8, size 100 and DataOffset
        // 24, the inner stream begins at 32 and is 76 bytes long.
        const auto inner = Slice(sections, start + wrapper->DataOffset, size - wrapper->DataOffset);
        if (const auto found = inner ? FindSection(*inner, type, instance) : std::nullopt) return found;
    }
    return std::nullopt;
}

EFI_STATUS HandOut(Bytes bytes, void** buffer, size_t* size) {
    // The caller learns the full size in both cases. A null *buffer gets a new pool block, which
    // the caller must free; an existing one is filled as far as it goes, so 100 bytes into room
    // for 40 copies 40, reports 100 and warns.
    const size_t room = std::exchange(*size, bytes.size());
    if (!*buffer) {
        *buffer = NewPoolCopy(bytes);
        return EFI_SUCCESS;
    }
    const size_t copied = CopyBytes({static_cast<uint8_t*>(*buffer), room}, bytes);
    return copied < bytes.size() ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadFile(Protocol* self, const EFI_GUID* name, void** buffer, size_t* size, EFI_FV_FILETYPE* type,
                           EFI_FV_FILE_ATTRIBUTES* attributes, uint32_t* authentication) {
    const StoredFile* file = FindFile(self, *name);
    if (!file) return EFI_NOT_FOUND;
    *type = file->type;
    *attributes = *authentication = 0;
    // A null buffer asks for the size alone, unlike a null *buffer, which asks for an allocation.
    if (buffer) return HandOut(file->body, buffer, size);
    *size = file->body.size();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadSection(Protocol* self, const EFI_GUID* name, EFI_SECTION_TYPE type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authentication) {
    if (!name || !buffer || !size || !authentication) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::ReadSection));
    const StoredFile* file = FindFile(self, *name);
    // A raw file's body is no section stream, so there is nothing to search.
    if (!file || file->type == EFI_FV_FILETYPE_RAW) return EFI_NOT_FOUND;
    // EFI_SECTION_ALL returns the whole stream and ignores the instance.
    const auto section = type == EFI_SECTION_ALL ? Bytes(file->body) : FindSection(file->body, type, instance);
    *authentication = 0;
    return section ? HandOut(*section, buffer, size) : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetNextFile(Protocol* self, void* key, EFI_FV_FILETYPE* type, EFI_GUID* name,
                              EFI_FV_FILE_ATTRIBUTES* attributes, size_t* size) {
    const auto& files = static_cast<Volume*>(self)->files;
    // The key is the index of the next file to look at, kept in the caller's memory; it must start
    // at 0. The reference makes the advance, past skipped files too, last until the next call.
    for (auto& next = *static_cast<size_t*>(key); next < files.size();) {
        const StoredFile& file = files[next++];
        // The type is a filter going in and the file's type coming out, so a caller that wants all
        // types must set it again before each call.
        if (*type != EFI_FV_FILETYPE_ALL && *type != file.type) continue;
        *type = file.type;
        *name = file.name;
        *attributes = 0;
        *size = file.body.size();
        return EFI_SUCCESS;
    }
    return EFI_NOT_FOUND;
}

EFI_HANDLE PublishVolume(std::vector<StoredFile> files) {
    Volume& volume = volumes.emplace_back();
    volume.ReadFile = ReadFile;
    volume.ReadSection = ReadSection;
    volume.GetNextFile = GetNextFile;
    volume.KeySize = sizeof(size_t);
    volume.files = std::move(files);
    // The count already includes this volume, so the names run 1, 2, 3 and the device paths
    // differ.
    const EFI_GUID name{static_cast<uint32_t>(volumes.size()), 0, 0, {}};
    volume.path.Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP, AsBytes(name));
    // The inner call creates the handle with the device path, and the outer one adds the volume to
    // that same handle.
    return Publish(Publish(nullptr, *volume.path.Get()), volume);
}

EFI_STATUS EFIAPI ProcessFirmwareVolume(const void* image, size_t size, EFI_HANDLE* handle) {
    *handle = AddFirmwareVolumeImage(BytesAt(image, size));
    return *handle ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
}

// The driver is linked into the test, which calls its entry point itself.
EFI_STATUS EFIAPI Dispatch() {
    return EFI_NOT_FOUND;
}

EFI_DXE_SERVICES dxeServices{};

}  // namespace

EFI_HANDLE AddFirmwareVolume(const std::vector<FirmwareFile>& files) {
    std::vector<StoredFile> stored;
    for (const FirmwareFile& file : files) {
        ByteWriter body;
        for (const Section& section : file.sections) {
            // Pads before a section, not after it, so the body has no trailing zeros. A first
            // section of 4 + 5 = 9 bytes gets 3 zeros behind it only when another follows at 12.
            body.Zeros(AlignUp(body.Size(), EFI_SECTION_ALIGNMENT) - body.Size());
            const auto size = static_cast<uint32_t>(sizeof(EFI_COMMON_SECTION_HEADER) + section.data.size());
            body.Write(EFI_COMMON_SECTION_HEADER{size, section.type}).Bytes(section.data);
        }
        stored.push_back({file.name, file.type, body.Take()});
    }
    return PublishVolume(std::move(stored));
}

EFI_HANDLE AddFirmwareVolumeImage(Bytes image) {
    const auto header = LoadAt<EFI_FIRMWARE_VOLUME_HEADER>(image);
    // The length is checked before the image is cut to it below; bytes beyond FvLength are not
    // scanned for files.
    if (!header || header->Signature != EFI_FVH_SIGNATURE || header->FvLength > image.size()) return nullptr;
    ByteReader in(image.first(header->FvLength));
    std::vector<StoredFile> files;
    for (in.Seek(header->HeaderLength); !in.AtEnd(); in.Seek(AlignUp(in.Offset(), EFI_FFS_FILE_ALIGNMENT))) {
        const size_t start = in.Offset();
        const auto file = in.Read<EFI_FFS_FILE_HEADER>();
        // A large file carries a 64-bit size after the usual header. Either size includes the
        // header, which the offset difference takes off again.
        const size_t size = file.Attributes & FFS_ATTRIB_LARGE_FILE ? in.U64() : file.Size;
        const Bytes body = in.Bytes(size - (in.Offset() - start));
        if (!in.Ok()) break;  // erased space reads as a file too large to be there
        // Pad files only fill space and are dropped. The rest are copied, so the image need not
        // outlive the call.
        if (file.Type != EFI_FV_FILETYPE_FFS_PAD) files.push_back({file.Name, file.Type, {body.begin(), body.end()}});
    }
    return PublishVolume(std::move(files));
}

void InstallDxeServices() {
    dxeServices.ProcessFirmwareVolume = ProcessFirmwareVolume;
    dxeServices.Dispatch = Dispatch;
    // Goes through the bound boot services, so the firmware must be bound before this runs.
    BootServices().InstallConfigurationTable(&EFI_DXE_SERVICES::kGuid, &dxeServices);
}

}  // namespace foyer::test
