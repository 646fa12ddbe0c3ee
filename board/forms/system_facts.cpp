#include "board/forms/system_facts.h"

#include "base/buffer.h"
#include "base/firmware.h"
#include "base/hardware.h"
#include "base/text.h"

namespace foyer::board {

std::u16string ProcessorName() {
    constexpr uint32_t kBrandLeaf = 0x80000002;
    const CpuidResult brand[] = {Cpuid(kBrandLeaf), Cpuid(kBrandLeaf + 1), Cpuid(kBrandLeaf + 2)};
    std::string name = AsciiIn(AsBytes(brand));
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return Widen(name);
}

uint64_t MemorySizeInMiB() {
    constexpr uint64_t kPagesPerMiB = 1024 * 1024 / EFI_PAGE_SIZE;
    constexpr uint64_t kModuleGranularityMiB = 32;  // hides what the firmware keeps for itself
    constexpr size_t kRoomForGrowth = 4;            // allocating the map's buffer may add entries

    size_t stride = 0;
    const auto map = QueryBuffer([&stride](uint8_t* data, size_t* size) {
        size_t key = 0;
        uint32_t version = 0;
        auto* descriptors = reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(data);
        const EFI_STATUS status = BootServices().GetMemoryMap(size, descriptors, &key, &stride, &version);
        if (status == EFI_BUFFER_TOO_SMALL) *size += kRoomForGrowth * stride;
        return status;
    });
    if (!map || stride == 0) return 0;

    uint64_t pages = 0;
    for (size_t offset = 0; const auto range = LoadAt<EFI_MEMORY_DESCRIPTOR>(*map, offset); offset += stride) {
        if (range->Type != EfiReservedMemoryType && range->Type <= EfiACPIMemoryNVS) pages += range->NumberOfPages;
    }
    return AlignUp(pages / kPagesPerMiB, kModuleGranularityMiB);
}

}  // namespace foyer::board
