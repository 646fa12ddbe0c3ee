// Counts the pool that the driver's code allocates and has not freed, by patching the boot services' pool functions.
// A block is the driver's when the call to allocate it came from an image loaded after the meter started.
#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <vector>

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "board/bench/bench.h"
#include "board/log.h"
#include "uefi/loaded_image.h"

namespace foyer::board {
namespace {

struct CodeRange {
    uintptr_t start = 0;
    uintptr_t end = 0;
};

struct Block {
    uintptr_t address = 0;  // 0 marks a free slot
    uint64_t size = 0;
};

// Open addressing with linear probing; a removal moves the blocks after it back, so no slot is ever a tombstone.
class BlockTable {
public:
    bool Reserve(size_t capacity) {
        EFI_PHYSICAL_ADDRESS address = 0;
        const size_t pages = capacity * sizeof(Block) / EFI_PAGE_SIZE;
        if (EFI_ERROR(BootServices().AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address))) {
            return false;
        }
        slots_ = {reinterpret_cast<Block*>(address), capacity};
        std::ranges::fill(slots_, Block{});
        return true;
    }

    bool Add(uintptr_t address, uint64_t size) {
        if (slots_.empty() || count_ * kMostFullPercent >= slots_.size() * kPercent) return false;
        size_t slot = Home(address);
        while (slots_[slot].address != 0) slot = Next(slot);
        slots_[slot] = {address, size};
        ++count_;
        return true;
    }

    std::optional<uint64_t> Remove(uintptr_t address) {
        if (slots_.empty()) return std::nullopt;
        size_t slot = Home(address);
        while (slots_[slot].address != address) {
            if (slots_[slot].address == 0) return std::nullopt;
            slot = Next(slot);
        }
        const uint64_t size = slots_[slot].size;
        size_t hole = slot;
        for (size_t next = Next(slot); slots_[next].address != 0; next = Next(next)) {
            // A block may fill the hole unless its home lies after the hole, up to the block itself.
            const size_t home = Home(slots_[next].address);
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays) continue;
            slots_[hole] = slots_[next];
            hole = next;
        }
        slots_[hole] = {};
        --count_;
        return size;
    }

private:
    static constexpr size_t kPercent = 100;
    static constexpr size_t kMostFullPercent = 125;  // stop at 80 in a hundred slots taken

    size_t Home(uintptr_t address) const {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        return static_cast<size_t>(((address >> 3) * kGoldenRatio) >> (64 - std::countr_zero(slots_.size())));
    }
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    std::span<Block> slots_;
    size_t count_ = 0;
};

struct PoolMeter {
    decltype(EFI_BOOT_SERVICES::AllocatePool) allocate = nullptr;
    decltype(EFI_BOOT_SERVICES::FreePool) free = nullptr;
    std::vector<EFI_HANDLE> imagesBefore;
    std::array<CodeRange, 8> driverCode;
    size_t driverImages = 0;
    Event imageLoaded;
    BlockTable blocks;
    bool overflowed = false;
    PoolFigures figures;
};

constexpr size_t kTrackedBlocks = size_t{1} << 20;

PoolMeter meter;

bool IsDriverCode(const void* returnAddress) {
    const auto address = reinterpret_cast<uintptr_t>(returnAddress);
    return std::any_of(meter.driverCode.begin(), meter.driverCode.begin() + meter.driverImages,
                       [address](const CodeRange& range) { return range.start <= address && address < range.end; });
}

// The pool may be asked for at TPL_NOTIFY, so the table is changed at no lower level.
class [[nodiscard]] TableGuard {
public:
    TableGuard()
        : previous_(CurrentTpl() < TPL_NOTIFY ? BootServices().RaiseTPL(TPL_NOTIFY) : std::optional<EFI_TPL>{}) {}
    ~TableGuard() {
        if (previous_) BootServices().RestoreTPL(*previous_);
    }
    TableGuard(const TableGuard&) = delete;
    TableGuard& operator=(const TableGuard&) = delete;

private:
    std::optional<EFI_TPL> previous_;
};

EFI_STATUS EFIAPI CountedAllocatePool(EFI_MEMORY_TYPE type, size_t size, void** buffer) {
    const EFI_STATUS status = meter.allocate(type, size, buffer);
    if (EFI_ERROR(status) || !IsDriverCode(__builtin_return_address(0))) return status;
    const TableGuard guard;
    if (!meter.blocks.Add(reinterpret_cast<uintptr_t>(*buffer), size)) {
        meter.overflowed = true;
        return status;
    }
    meter.figures.live += size;
    meter.figures.peak = std::max(meter.figures.peak, meter.figures.live);
    return status;
}

// Whoever frees a block of the driver's: the firmware may free what the driver handed it.
EFI_STATUS EFIAPI CountedFreePool(void* buffer) {
    {
        const TableGuard guard;
        if (const auto size = meter.blocks.Remove(reinterpret_cast<uintptr_t>(buffer))) meter.figures.live -= *size;
    }
    return meter.free(buffer);
}

void NoteNewImages() {
    for (const EFI_HANDLE image : LocateHandles(EFI_LOADED_IMAGE_PROTOCOL::kGuid)) {
        if (std::ranges::count(meter.imagesBefore, image) != 0 || meter.driverImages == meter.driverCode.size())
            continue;
        meter.imagesBefore.push_back(image);
        const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
        if (!loaded) continue;
        const auto start = reinterpret_cast<uintptr_t>(loaded->ImageBase);
        meter.driverCode[meter.driverImages++] = {start, start + loaded->ImageSize};
    }
}

void PatchPoolServices() {
    EFI_BOOT_SERVICES& services = BootServices();
    const TplGuard guard(TPL_HIGH_LEVEL);
    meter.allocate = services.AllocatePool;
    meter.free = services.FreePool;
    services.AllocatePool = CountedAllocatePool;
    services.FreePool = CountedFreePool;
    services.Hdr.CRC32 = 0;
    uint32_t crc = 0;
    services.CalculateCrc32(&services, services.Hdr.HeaderSize, &crc);
    services.Hdr.CRC32 = crc;
}

}  // namespace

void StartPoolMeter() {
    if (!meter.blocks.Reserve(kTrackedBlocks)) {
        Log("bench: no room to count the pool");
        return;
    }
    meter.imagesBefore = LocateHandles(EFI_LOADED_IMAGE_PROTOCOL::kGuid);
    meter.imageLoaded = Event::OnProtocol(EFI_LOADED_IMAGE_PROTOCOL::kGuid, NoteNewImages).ValueOr({});
    PatchPoolServices();
}

PoolFigures PoolInUse() {
    if (meter.overflowed) Log("bench: more blocks than the pool meter holds; the figures are low");
    return meter.figures;
}

}  // namespace foyer::board
