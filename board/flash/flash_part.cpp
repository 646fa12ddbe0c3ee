#include "board/flash/flash_part.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/protocol.h"
#include "base/result.h"
#include "board/log.h"
#include "board/options.h"

namespace foyer::board {
namespace {

constexpr uint8_t kErased = 0xFF;
constexpr uint64_t kMicrosecondsPerMillisecond = 1000;

MutableBytes part;

EFI_STATUS EFIAPI WriteFlash(uint64_t offset, const void* data, uint64_t size) {
    if (!data || offset > part.size() || size > part.size() - offset || offset % kFlashBlockSize != 0)
        return EFI_INVALID_PARAMETER;
    if (ShouldFail("flash-write") && offset > 0) {
        Log("flash: write failed at %llu", static_cast<unsigned long long>(offset));
        return EFI_DEVICE_ERROR;
    }
    if (const auto delay = NumberOption("flash-delay")) BootServices().Stall(*delay * kMicrosecondsPerMillisecond);
    const MutableBytes blocks = part.subspan(offset, std::min(AlignUp(size, kFlashBlockSize), part.size() - offset));
    std::ranges::fill(blocks, kErased);
    std::copy_n(static_cast<const uint8_t*>(data), size, blocks.begin());
    return EFI_SUCCESS;
}

BoardFlashPartProtocol protocol = {kFlashPartSize, WriteFlash};

}  // namespace

EFI_STATUS InstallFlashPart() {
    EFI_PHYSICAL_ADDRESS address = 0;
    RETURN_IF_ERROR(BootServices().AllocatePages(AllocateAnyPages, EfiReservedMemoryType,
                                                 kFlashPartSize / EFI_PAGE_SIZE, &address));
    part = {reinterpret_cast<uint8_t*>(address), kFlashPartSize};
    std::ranges::fill(part, kErased);
    Log("flash: part at 0x%llx, %llu bytes", static_cast<unsigned long long>(address),
        static_cast<unsigned long long>(kFlashPartSize));
    return InstallProtocol(protocol);
}

}  // namespace foyer::board
