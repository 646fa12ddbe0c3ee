// Pool and pages. Pool blocks come from malloc, so the sanitizers watch their bounds and their leaks.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <sys/mman.h>

#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace foyer::test {
namespace {

// The limit for a single request, not for their sum: 536,870,912 bytes, or 131,072 pages of 4 KiB.
constexpr size_t kMemorySize = size_t{512} << 20;
constexpr uint8_t kFreshByte = 0xAF;  // the firmware does not clear what it hands out

// The live blocks, under the keys that Disguised makes. Complementing is one-to-one, so two blocks
// never share a key.
[[clang::no_destroy]] std::set<uintptr_t> poolBlocks;
// Start address to page count of each live run.
[[clang::no_destroy]] std::map<EFI_PHYSICAL_ADDRESS, size_t> pageRuns;

// Keeps the bookkeeping from looking like a reference to the leak checker.
uintptr_t Disguised(const void* block) {
    return ~reinterpret_cast<uintptr_t>(block);
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE, size_t size, void** buffer) {
    RequireTplAtMost(TPL_NOTIFY, "AllocatePool");
    if (!buffer) return EFI_INVALID_PARAMETER;
    // Comes after the argument check and before the allocation, so an injected failure leaves the
    // caller's pointer as it was and no block behind.
    RETURN_IF_ERROR(InjectedFault(Service::AllocatePool));
    if (size > kMemorySize) return EFI_OUT_OF_RESOURCES;
    *buffer = NewPoolBlock(size);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FreePool(void* buffer) {
    // A second free or a pointer into the middle of a block stops the test here instead of
    // returning a status.
    if (poolBlocks.erase(Disguised(buffer)) == 0) Misuse("FreePool of something that is not a pool block");
    std::free(buffer);
    return EFI_SUCCESS;
}

// All pages lie below 2 GiB, which satisfies every limit that callers ask for.
EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE type, EFI_MEMORY_TYPE, size_t pages, EFI_PHYSICAL_ADDRESS* memory) {
    if (!memory || pages == 0) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::AllocatePages));
    // A fixed address cannot be asked for on this machine.
    if (type == AllocateAddress) return EFI_NOT_FOUND;
    // Checked before the multiplication below, which therefore cannot overflow.
    if (pages > kMemorySize / EFI_PAGE_SIZE) return EFI_OUT_OF_RESOURCES;
    const size_t size = pages * EFI_PAGE_SIZE;
    void* run = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (run == MAP_FAILED) return EFI_OUT_OF_RESOURCES;
    // Anonymous mappings arrive zeroed; the fill exposes callers that count on that.
    std::memset(run, kFreshByte, size);
    *memory = reinterpret_cast<uintptr_t>(run);
    pageRuns[*memory] = pages;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS memory, size_t pages) {
    const auto run = pageRuns.find(memory);
    // A run is freed whole or not at all: giving back 2 pages of a run of 4 is refused.
    if (run == pageRuns.end() || run->second != pages) return EFI_NOT_FOUND;
    munmap(reinterpret_cast<void*>(memory), pages * EFI_PAGE_SIZE);
    pageRuns.erase(run);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetMemoryMap(size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key, size_t* descriptorSize,
                               uint32_t* version) {
    const EFI_MEMORY_DESCRIPTOR all{EfiConventionalMemory, 0, 0, kMemorySize / EFI_PAGE_SIZE, 0};
    // The key follows the number of live pool blocks, so a lone allocation after the call makes it
    // stale.
    if (key) *key = poolBlocks.size();
    if (descriptorSize) *descriptorSize = sizeof all;
    if (version) *version = 1;
    return CopyOut(AsBytes(all), size, map);
}

void EFIAPI CopyMem(void* destination, const void* source, size_t size) {
    // memmove allows overlapping ranges. The size check keeps null pointers away from it, which
    // are not allowed even for 0 bytes.
    if (size != 0) std::memmove(destination, source, size);
}

void EFIAPI SetMem(void* buffer, size_t size, uint8_t value) {
    if (size != 0) std::memset(buffer, value, size);
}

}  // namespace

// Applies none of AllocatePool's checks: no TPL rule, no injected fault, no size limit.
void* NewPoolBlock(size_t size) {
    void* block = std::malloc(size);
    std::memset(block, kFreshByte, size);
    poolBlocks.insert(Disguised(block));
    return block;
}

void* NewPoolCopy(Bytes bytes) {
    auto* block = static_cast<uint8_t*>(NewPoolBlock(bytes.size()));
    CopyBytes({block, bytes.size()}, bytes);
    return block;
}

char16_t* NewPoolText(std::u16string_view text) {
    return static_cast<char16_t*>(NewPoolCopy(WithTerminator(std::u16string(text))));
}

EFI_STATUS CopyOut(Bytes bytes, size_t* size, void* buffer) {
    if (!size) return EFI_INVALID_PARAMETER;
    // The needed size is stored whether or not the copy succeeds. With 10 bytes to give and a size
    // of 4, the caller gets EFI_BUFFER_TOO_SMALL, a size of 10 and an untouched buffer; the usual
    // first call with size 0 and a null buffer ends the same way.
    const size_t room = std::exchange(*size, bytes.size());
    if (room < bytes.size()) return EFI_BUFFER_TOO_SMALL;
    if (!buffer && !bytes.empty()) return EFI_INVALID_PARAMETER;
    CopyBytes({static_cast<uint8_t*>(buffer), room}, bytes);
    return EFI_SUCCESS;
}

size_t PoolBlockCount() {
    return poolBlocks.size();
}

void InstallMemoryServices(EFI_BOOT_SERVICES& boot) {
    boot.AllocatePool = AllocatePool;
    boot.FreePool = FreePool;
    boot.AllocatePages = AllocatePages;
    boot.FreePages = FreePages;
    boot.GetMemoryMap = GetMemoryMap;
    boot.CopyMem = CopyMem;
    boot.SetMem = SetMem;
}

}  // namespace foyer::test
