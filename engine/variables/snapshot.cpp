#include "engine/variables/snapshot.h"

#include "base/byte_reader.h"
#include "base/text.h"

namespace foyer {
namespace {

// A snapshot is a 32-bit count, and that many of these, each followed by its value.
struct [[gnu::packed]] StoredEntry {
    uint32_t number;
    uint16_t size;
    EFI_GUID guid;
    uint8_t name[80];
};
static_assert(sizeof(StoredEntry) == 102);

Bytes StorableValue(const SnapshotEntry& entry) {
    return entry.value.size() <= UINT16_MAX ? entry.value : Bytes();
}

}  // namespace

Result<Buffer> PackSnapshot(std::span<const SnapshotEntry> entries) {
    const auto count = static_cast<uint32_t>(entries.size());
    size_t size = sizeof count;
    for (const SnapshotEntry& entry : entries) size += sizeof(StoredEntry) + StorableValue(entry).size();
    auto snapshot = Buffer::Allocate(size);
    RETURN_IF_ERROR(snapshot.Status());

    MutableBytes rest = *snapshot;
    const auto append = [&rest](Bytes bytes) { rest = rest.subspan(CopyBytes(rest, bytes)); };
    append(AsBytes(count));
    for (const SnapshotEntry& entry : entries) {
        const Bytes value = StorableValue(entry);
        StoredEntry stored{entry.number, static_cast<uint16_t>(value.size()), entry.guid, {}};
        StoreUtf16(stored.name, entry.name);
        append(AsBytes(stored));
        append(value);
    }
    return snapshot;
}

std::optional<std::vector<SnapshotEntry>> ParseSnapshot(Bytes snapshot) {
    ByteReader in(snapshot);
    std::vector<SnapshotEntry> entries;
    for (uint32_t left = in.U32(); left > 0 && in.Ok(); --left) {
        const auto stored = in.Read<StoredEntry>();
        entries.push_back({stored.number, stored.guid, Utf16In(stored.name), in.Bytes(stored.size)});
    }
    if (!in.Ok()) return std::nullopt;
    return entries;
}

}  // namespace foyer
