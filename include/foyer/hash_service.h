// The platform's hash service, which another driver provides.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/types.h"

namespace foyer {

struct HashServiceProtocol {
    static constexpr EFI_GUID kGuid = "7D3E91A4-5B28-4C6F-A0D7-18E4B2C95F63"_guid;

    // The digest has the algorithm's size: 32 bytes for SHA-256. EFI_UNSUPPORTED for an algorithm it does not know.
    EFI_STATUS(EFIAPI* Hash)
    (HashServiceProtocol* self, const EFI_GUID* algorithm, const uint8_t* data, size_t size, uint8_t* digest);
};
static_assert(sizeof(HashServiceProtocol) == 8);

}  // namespace foyer
