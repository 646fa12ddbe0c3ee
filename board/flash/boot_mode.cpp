#include "board/flash/boot_mode.h"

#include <vector>

#include "base/firmware.h"
#include "base/pool.h"
#include "board/log.h"
#include "board/options.h"
#include "board/platform/host_files.h"
#include "foyer/firmware_update.h"
#include "uefi/hob.h"
#include "uefi/runtime_services.h"

namespace foyer::board {
namespace {

Result<EFI_PHYSICAL_ADDRESS> AllocateCopy(std::span<const Bytes> parts) {
    size_t size = 0;
    for (Bytes part : parts) size += part.size();
    EFI_PHYSICAL_ADDRESS address = 0;
    RETURN_IF_ERROR(BootServices().AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                                 AlignUp(size, EFI_PAGE_SIZE) / EFI_PAGE_SIZE, &address));
    auto* next = reinterpret_cast<uint8_t*>(address);
    for (Bytes part : parts) next = std::copy(part.begin(), part.end(), next);
    return address;
}

// The image as the platform delivers it: behind a capsule header with the default update capsule GUID. A platform
// may hand over the whole pages that it copied the capsule into, and "capsule-padded" does so.
Result<EFI_HOB_UEFI_CAPSULE> LoadCapsule(std::string_view name) {
    auto image = ReadHostFile(name);
    RETURN_IF_ERROR(image.Status());
    const EFI_CAPSULE_HEADER header = {kDefaultUpdateCapsuleGuid, sizeof(EFI_CAPSULE_HEADER), 0,
                                       static_cast<uint32_t>(sizeof(EFI_CAPSULE_HEADER) + image->size())};
    const Bytes parts[] = {AsBytes(header), *image};
    const auto address = AllocateCopy(parts);
    RETURN_IF_ERROR(address.Status());
    const uint64_t length =
        Option("capsule-padded") ? AlignUp(header.CapsuleImageSize, EFI_PAGE_SIZE) : header.CapsuleImageSize;
    return EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE), 0}, *address, length};
}

}  // namespace

// The list is copied, since the platform's own may not grow: the hand-off block gets the mode and the capsule goes
// in front of the end.
EFI_STATUS InstallBootMode() {
    const auto mode = NumberOption("boot-mode");
    const auto capsuleName = Option("capsule");
    if (!mode && !capsuleName) return EFI_SUCCESS;
    const auto* list = static_cast<const uint8_t*>(FindConfigurationTable(HOB_LIST_GUID));
    if (!list) return EFI_NOT_FOUND;

    const auto* hob = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(list);
    while (hob->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST && hob->HobLength >= sizeof *hob)
        hob = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(reinterpret_cast<const uint8_t*>(hob) + hob->HobLength);
    const Bytes blocks(list, reinterpret_cast<const uint8_t*>(hob));
    const EFI_HOB_GENERIC_HEADER end = {EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof end, 0};

    EFI_HOB_UEFI_CAPSULE capsule{};
    std::vector<Bytes> parts = {blocks};
    if (capsuleName) {
        auto loaded = LoadCapsule(*capsuleName);
        RETURN_IF_ERROR(loaded.Status());
        capsule = *loaded;
        parts.push_back(AsBytes(capsule));
    }
    parts.push_back(AsBytes(end));
    const auto address = AllocateCopy(parts);
    RETURN_IF_ERROR(address.Status());

    auto& handOff = *reinterpret_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(*address);
    if (mode) handOff.BootMode = static_cast<EFI_BOOT_MODE>(*mode);
    handOff.EfiEndOfHobList = *address + blocks.size() + (capsuleName ? sizeof capsule : 0);
    Log("board: boot mode %u%s", handOff.BootMode, capsuleName ? ", with a capsule" : "");
    return BootServices().InstallConfigurationTable(&HOB_LIST_GUID, reinterpret_cast<void*>(*address));
}

}  // namespace foyer::board
