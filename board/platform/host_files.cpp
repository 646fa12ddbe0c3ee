#include "board/platform/host_files.h"

#include "base/hardware.h"
#include "base/text.h"

namespace foyer::board {
namespace {

// QEMU's configuration device. All its numbers are big-endian.
constexpr uint16_t kRequestHighPort = 0x514;
constexpr uint16_t kRequestLowPort = 0x518;  // writing this one carries the request out
constexpr uint16_t kDirectoryItem = 0x19;
constexpr uint32_t kRead = 0x02;
constexpr uint32_t kSelect = 0x08;

struct Request {
    uint32_t control;  // zero once it has succeeded
    uint32_t length;
    uint64_t address;
};

struct DirectoryEntry {
    uint32_t size;
    uint16_t item;
    uint16_t reserved;
    char name[56];
};

constexpr uint32_t FromStartOf(uint16_t item) {
    return uint32_t{item} << 16 | kSelect;
}
constexpr uint32_t kGoingOn = 0;

bool Transfer(uint32_t from, MutableBytes into) {
    volatile Request request = {__builtin_bswap32(from | kRead), __builtin_bswap32(static_cast<uint32_t>(into.size())),
                                __builtin_bswap64(reinterpret_cast<uintptr_t>(into.data()))};
    const auto address = reinterpret_cast<uintptr_t>(&request);
    WritePort(kRequestHighPort, __builtin_bswap32(static_cast<uint32_t>(address >> 32)));
    WritePort(kRequestLowPort, __builtin_bswap32(static_cast<uint32_t>(address)));
    return request.control == 0;
}

}  // namespace

Result<Buffer> ReadHostFile(std::string_view name) {
    const std::string path = std::string("opt/foyer/").append(name);
    uint32_t count = 0;
    Transfer(FromStartOf(kDirectoryItem), AsMutableBytes(count));
    for (count = __builtin_bswap32(count); count > 0; --count) {
        DirectoryEntry entry{};
        Transfer(kGoingOn, AsMutableBytes(entry));
        if (AsciiIn(AsBytes(entry.name)) != path) continue;
        auto file = Buffer::Allocate(__builtin_bswap32(entry.size));
        if (file && !Transfer(FromStartOf(__builtin_bswap16(entry.item)), *file)) return Error(EFI_DEVICE_ERROR);
        return file;
    }
    return Error(EFI_NOT_FOUND);
}

}  // namespace foyer::board
