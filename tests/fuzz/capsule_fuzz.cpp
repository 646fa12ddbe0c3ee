// The input is a capsule that the platform handed over in memory: it is found among the hand-off blocks, and the
// update driver is looked for in the image it carries.
#include "base/byte_writer.h"
#include "base/firmware.h"
#include "foyer/firmware_update.h"
#include "tests/firmware/machine.h"
#include "tests/support/decompress.h"
#include "uefi/hob.h"
#include "update/flash_update.h"
#include "update/volume_walker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer;
    static const bool started = [] {
        test::PowerOn();
        test::InstallDecompressProtocol();
        return true;
    }();
    (void)started;
    // A copy, so that a read past the capsule's end is caught.
    const std::vector<uint8_t> region(data, data + size);
    ByteWriter list;
    list.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, sizeof(EFI_HOB_HANDOFF_INFO_TABLE), 0}});
    list.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE), 0},
                                    reinterpret_cast<uintptr_t>(region.data()),
                                    region.size()});
    list.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER), 0});
    std::vector<uint8_t> hobs = list.Take();
    BootServices().InstallConfigurationTable(&HOB_LIST_GUID, hobs.data());

    if (const auto image = FindUpdateCapsuleInMemory()) {
        VolumeWalker walker;
        (void)walker.FindFfsSection(UpdateSearchArea(*image), &kUpdateDriverFileGuid, EFI_SECTION_PE32);
    }
    BootServices().InstallConfigurationTable(&HOB_LIST_GUID, nullptr);
    return 0;
}
