#include "board/boot/hash_service.h"

#include <mbedtls/sha256.h>

#include "base/protocol.h"
#include "foyer/hash_service.h"
#include "uefi/hash.h"

namespace foyer::board {
namespace {

EFI_STATUS EFIAPI Hash(HashServiceProtocol*, const EFI_GUID* algorithm, const uint8_t* data, size_t size,
                       uint8_t* digest) {
    if (algorithm == nullptr || digest == nullptr || (data == nullptr && size != 0)) return EFI_INVALID_PARAMETER;
    if (*algorithm != EFI_HASH_ALGORITHM_SHA256_GUID) return EFI_UNSUPPORTED;
    return mbedtls_sha256_ret(data, size, digest, 0) == 0 ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

HashServiceProtocol protocol = {Hash};

}  // namespace

EFI_STATUS InstallHashService() {
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
