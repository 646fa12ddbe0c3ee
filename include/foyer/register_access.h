// Lets a board stand in for registers that the machine does not have. A real board publishes none of these.
#pragma once

#include "uefi/types.h"

namespace foyer {

enum class RegisterSpace : uint32_t { Port, Memory, Msr, TimeStamp };

struct CpuidResult {
    uint32_t eax, ebx, ecx, edx;
};
static_assert(sizeof(CpuidResult) == 16);

// Instances are asked from the newest to the oldest. One that leaves a service null, or answers EFI_UNSUPPORTED,
// passes the access on; when all do, the real instruction runs.
struct RegisterAccessProtocol {
    static constexpr EFI_GUID kGuid = "5D1F7C3E-84A9-4B62-9E07-C21B6A40F3D8"_guid;

    EFI_STATUS(EFIAPI* Read)
    (RegisterAccessProtocol* self, RegisterSpace space, uint64_t address, size_t width, uint64_t* value);
    EFI_STATUS(EFIAPI* Write)
    (RegisterAccessProtocol* self, RegisterSpace space, uint64_t address, size_t width, uint64_t value);
    EFI_STATUS(EFIAPI* Cpuid)(RegisterAccessProtocol* self, uint32_t leaf, CpuidResult* result);
    EFI_STATUS(EFIAPI* Halt)(RegisterAccessProtocol* self);  // does not return when it takes the halt
};
static_assert(sizeof(RegisterAccessProtocol) == 32);

}  // namespace foyer
