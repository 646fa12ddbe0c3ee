// The memory-profile protocol of the board's memory driver: which overclocking profiles the modules carry, which one
// is in force, and its name. A choice takes effect at the next start.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Which profiles the modules offer.
enum class MemoryProfileKind : uint8_t { None = 0, FirstOnly = 1, SecondOnly = 2, Both = 3 };

inline constexpr uint8_t kNoMemoryProfile = 0xFF;

struct MemoryProfileProtocol {
    static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;

    EFI_STATUS(EFIAPI* GetKind)(MemoryProfileProtocol* self, MemoryProfileKind* kind);
    // Byte 0 of `state` is the profile in force, as an index of the kind's list, or kNoMemoryProfile.
    EFI_STATUS(EFIAPI* GetCurrent)(MemoryProfileProtocol* self, uint8_t state[4]);
    EFI_STATUS(EFIAPI* Select)(MemoryProfileProtocol* self, uint8_t index);
    // The name of the profile in force; the driver keeps the text.
    EFI_STATUS(EFIAPI* GetName)(MemoryProfileProtocol* self, const char16_t** name);
};
static_assert(sizeof(MemoryProfileProtocol) == 32);

}  // namespace foyer
