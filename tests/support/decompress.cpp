/*
 * Publishes a decompress protocol whose two functions both answer EFI_UNSUPPORTED, so looking it
 * up succeeds while unpacking through it fails.
 */
#include "tests/support/decompress.h"

#include "base/protocol.h"
#include "uefi/decompress.h"

namespace foyer::test {
namespace {

EFI_STATUS EFIAPI NoInfo(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t, uint32_t*, uint32_t*) {
    return EFI_UNSUPPORTED;
}
EFI_STATUS EFIAPI NoDecompress(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t, void*, uint32_t, void*, uint32_t) {
    return EFI_UNSUPPORTED;
}
// Static, because the installed protocol refers to this object after InstallDecompressProtocol
// returns.
EFI_DECOMPRESS_PROTOCOL decompress = {NoInfo, NoDecompress};

}  // namespace

void InstallDecompressProtocol() {
    EFI_HANDLE handle = nullptr;
    InstallInterface(handle, EFI_DECOMPRESS_PROTOCOL::kGuid, &decompress);
}

}  // namespace foyer::test
