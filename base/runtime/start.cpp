// Where the firmware enters an image.
#include <elf.h>
#include <span>

#include "base/firmware.h"

using Constructor = void (*)();

// Placed by image.ld.
#pragma GCC visibility push(hidden)
extern "C" char ImageBase[];
extern "C" const Elf64_Rela RelocationsBegin[], RelocationsEnd[];
extern "C" const Constructor ConstructorsBegin[], ConstructorsEnd[];
#pragma GCC visibility pop

namespace {

// Until this has run, no pointer stored in the image is valid.
void Relocate() {
    const auto base = reinterpret_cast<uintptr_t>(ImageBase);
    for (const Elf64_Rela& entry : std::span(RelocationsBegin, RelocationsEnd)) {
        if (ELF64_R_TYPE(entry.r_info) != R_X86_64_RELATIVE) continue;
        *reinterpret_cast<uintptr_t*>(base + entry.r_offset) = base + entry.r_addend;
    }
    asm volatile("" : : : "memory");
}

}  // namespace

extern "C" EFI_STATUS EFIAPI _start(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    Relocate();
    foyer::BindFirmware(image, system);
    for (const Constructor constructor : std::span(ConstructorsBegin, ConstructorsEnd)) constructor();
    return ImageMain(image, system);
}
