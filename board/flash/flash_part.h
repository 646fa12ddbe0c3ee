// The board's flash part: what an update writes. It lies in memory at an address that the log gives, so that a test
// can read it back. Words: "fail=flash-write" makes every write after the first block fail; "flash-delay=<ms>" makes
// each block take that long.
#pragma once

#include "base/bytes.h"
#include "uefi/types.h"

namespace foyer::board {

// Reached by the update drivers, which are images of their own.
struct BoardFlashPartProtocol {
    static constexpr EFI_GUID kGuid = "5C1B0E6A-2F8D-4E57-9A34-7B61D0C8E2F9"_guid;

    uint64_t size;
    // Erases and writes whole blocks from the offset on.
    EFI_STATUS(EFIAPI* Write)(uint64_t offset, const void* data, uint64_t size);
};

inline constexpr uint64_t kFlashBlockSize = 4096;
inline constexpr uint64_t kFlashPartSize = 8 << 20;

EFI_STATUS InstallFlashPart();

}  // namespace foyer::board
