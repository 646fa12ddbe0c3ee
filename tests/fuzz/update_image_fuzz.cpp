// The input is an update image file: its driver is looked for in its volumes and its signature checked.
#include "base/protocol.h"
#include "foyer/firmware_update.h"
#include "tests/firmware/machine.h"
#include "tests/support/decompress.h"
#include "update/driver_signature.h"
#include "update/flash_update.h"
#include "update/volume_walker.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        foyer::test::PowerOn();
        foyer::test::InstallDecompressProtocol();
        return true;
    }();
    (void)started;
    foyer::VolumeWalker walker;
    const auto section =
        walker.FindFfsSection(foyer::UpdateSearchArea({data, size}), &foyer::kUpdateDriverFileGuid, EFI_SECTION_PE32);
    if (section) (void)foyer::HasTrustedSignature(foyer::SectionData(*section), foyer::UpdateSigningCertificate());
    return 0;
}
