#include "engine/variables/nvar_store.h"

#include <numeric>

#include "base/byte_reader.h"
#include "base/text.h"

namespace foyer {
namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNextVersion = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kInlineGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;  // a newer version, without GUID and name
constexpr uint8_t kHasTrailer = 0x10;
constexpr uint8_t kInUse = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;

// The trailer starts with its own flags and ends with its size.
constexpr uint8_t kTrailerChecksummed = 0x01;

struct NvarRecord {
    size_t offset;
    uint32_t signature;
    uint16_t size;
    uint32_t next;  // distance to the next version
    uint8_t flags;
    Bytes body;  // between header and trailer, once the record is found valid
    bool valid;

    bool IsFirstVersion() const { return valid && (flags & kInUse) && !(flags & kDataOnly); }
};

// Takes the trailer off the body. False when it does not fit or its checksum fails.
bool TakeTrailer(NvarRecord& record) {
    const Bytes body = record.body;
    if (body.size() < sizeof(uint16_t)) return false;
    const uint16_t size = *LoadAt<uint16_t>(body.last(sizeof(uint16_t)));
    if (size < sizeof(uint16_t) || size > body.size()) return false;
    record.body = body.first(body.size() - size);

    if (!(record.flags & kInUse) || !(body.last(size).front() & kTrailerChecksummed)) return true;
    const auto sum = [](Bytes bytes) { return std::accumulate(bytes.begin(), bytes.end(), 0U); };
    return static_cast<uint8_t>(record.flags + sum(AsBytes(record.size)) + sum(body)) == 0;
}

bool IsValidNvarRecord(const NvarStore& store, NvarRecord& record) {
    const bool linked = record.next == kNoNextVersion ||
                        (record.next >= record.size && record.next <= store.bytes.size() - record.offset);
    return record.signature == kSignature && record.flags != kErasedFlags && linked &&
           (!(record.flags & kHasTrailer) || TakeTrailer(record));
}

// Nothing when not even the size can be believed, which ends any walk.
std::optional<NvarRecord> ReadNvarRecord(const NvarStore& store, size_t offset) {
    ByteReader in(store.bytes);
    in.Seek(offset);
    NvarRecord record{.offset = offset,
                      .signature = in.U32(),
                      .size = in.U16(),
                      .next = in.U24(),
                      .flags = in.U8(),
                      .body = {},
                      .valid = false};
    if (record.size == kErasedSize || record.size <= kHeaderSize) return std::nullopt;
    record.body = in.Bytes(record.size - kHeaderSize);
    if (!in.Ok()) return std::nullopt;
    record.valid = IsValidNvarRecord(store, record);
    return record;
}

// The first record in use that is not a newer version, from `offset` on. Damaged records are stepped over.
std::optional<NvarRecord> FirstVersionFrom(const NvarStore& store, size_t offset) {
    for (auto record = ReadNvarRecord(store, offset); record; record = ReadNvarRecord(store, offset)) {
        if (record->IsFirstVersion()) return record;
        offset += record->size;
    }
    return std::nullopt;
}

std::optional<NvarRecord> FirstNvarRecord(const NvarStore& store) {
    return FirstVersionFrom(store, store.first);
}

std::optional<NvarRecord> NextNvarRecord(const NvarStore& store, const NvarRecord& record) {
    return FirstVersionFrom(store, record.offset + record.size);
}

// The table of GUIDs grows downwards from the end of the store.
std::optional<EFI_GUID> TableGuid(const NvarStore& store, uint8_t index) {
    const size_t distance = (index + 1) * sizeof(EFI_GUID);
    return distance <= store.bytes.size() ? LoadAt<EFI_GUID>(store.bytes.last(distance)) : std::nullopt;
}

// The data of a full record, if that is a record of the variable.
std::optional<Bytes> MatchNvarRecord(const NvarStore& store, const NvarRecord& record, std::u16string_view name,
                                     const EFI_GUID& guid) {
    ByteReader in(record.body);
    const std::optional<EFI_GUID> recordGuid = record.flags & kInlineGuid ? in.Guid() : TableGuid(store, in.U8());
    if (recordGuid != guid) return std::nullopt;
    const std::u16string recordName = record.flags & kAsciiName ? Widen(in.Asciiz()) : in.Utf16z();
    if (!in.Ok() || recordName != name) return std::nullopt;
    return in.Rest();
}

struct FoundRecord {
    NvarRecord record;
    Bytes data;
};

std::optional<FoundRecord> FindNvarRecord(const NvarStore& store, std::u16string_view name, const EFI_GUID& guid) {
    for (auto record = FirstNvarRecord(store); record; record = NextNvarRecord(store, *record)) {
        if (const auto data = MatchNvarRecord(store, *record, name, guid)) return FoundRecord{*record, *data};
    }
    return std::nullopt;
}

// Follows the chain of newer versions as far as each is intact. A full record in the chain must be of the same
// variable: a link that leads to another one's is damage, and the chain ends before it.
Bytes LastNvarVersion(const NvarStore& store, FoundRecord found, std::u16string_view name, const EFI_GUID& guid) {
    while (found.record.next != kNoNextVersion) {
        const auto record = ReadNvarRecord(store, found.record.offset + found.record.next);
        if (!record || !record->valid) break;
        const auto newer = record->flags & kDataOnly ? record->body : MatchNvarRecord(store, *record, name, guid);
        if (!newer) break;
        found = {*record, *newer};
    }
    return found.data;
}

}  // namespace

// A damaged first record is stepped over like any later one whose size can be believed: one bad checksum must not
// cost the store every default that it holds.
NvarStore OpenNvarStore(Bytes bytes, size_t start) {
    NvarStore store{.bytes = bytes, .first = start};
    const auto first = FirstNvarRecord(store);
    store.first = first ? first->offset : bytes.size();
    return store;
}

std::optional<Bytes> ReadNvarData(const NvarStore& store, std::u16string_view name, const EFI_GUID& guid) {
    const auto found = FindNvarRecord(store, name, guid);
    if (!found) return std::nullopt;
    return LastNvarVersion(store, *found, name, guid);
}

}  // namespace foyer
