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
    uint16_t size;
    uint32_t next;  // distance to the next version
    uint8_t flags;
    Bytes body;  // between header and trailer
    bool intact;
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

// Nothing when not even the size can be believed.
std::optional<NvarRecord> ParseRecord(Bytes store, size_t offset) {
    ByteReader in(store);
    in.Seek(offset);
    const uint32_t signature = in.U32();
    NvarRecord record{.size = in.U16(), .next = in.U24(), .flags = in.U8(), .body = {}, .intact = false};
    if (record.size == kErasedSize || record.size <= kHeaderSize) return std::nullopt;
    record.body = in.Bytes(record.size - kHeaderSize);
    if (!in.Ok()) return std::nullopt;

    const bool linked =
        record.next == kNoNextVersion || (record.next >= record.size && record.next <= store.size() - offset);
    record.intact = signature == kSignature && record.flags != kErasedFlags && linked &&
                    (!(record.flags & kHasTrailer) || TakeTrailer(record));
    return record;
}

// The table of GUIDs grows downwards from the end of the store.
std::optional<EFI_GUID> TableGuid(Bytes store, uint8_t index) {
    const size_t distance = (index + 1) * sizeof(EFI_GUID);
    return distance <= store.size() ? LoadAt<EFI_GUID>(store.last(distance)) : std::nullopt;
}

// The data of a full record, if that is a record of the variable.
std::optional<Bytes> MatchNvarRecord(Bytes store, const NvarRecord& record, std::u16string_view name,
                                     const EFI_GUID& guid) {
    ByteReader in(record.body);
    const std::optional<EFI_GUID> recordGuid = record.flags & kInlineGuid ? in.Guid() : TableGuid(store, in.U8());
    if (recordGuid != guid) return std::nullopt;
    const std::u16string recordName = record.flags & kAsciiName ? Widen(in.Asciiz()) : in.Utf16z();
    if (!in.Ok() || recordName != name) return std::nullopt;
    return in.Rest();
}

struct FoundRecord {
    size_t offset;
    NvarRecord record;
    Bytes data;
};

// The first full record of the variable, walking the records in turn until one cannot be believed.
std::optional<FoundRecord> FindNvarRecord(Bytes store, std::u16string_view name, const EFI_GUID& guid) {
    size_t offset = 0;
    for (std::optional<NvarRecord> record; (record = ParseRecord(store, offset)); offset += record->size) {
        const bool firstVersion = record->intact && (record->flags & kInUse) && !(record->flags & kDataOnly);
        const auto data = firstVersion ? MatchNvarRecord(store, *record, name, guid) : std::nullopt;
        if (data) return FoundRecord{offset, *record, *data};
    }
    return std::nullopt;
}

// Follows the chain of newer versions as far as each is intact.
Bytes LastNvarVersion(Bytes store, FoundRecord found, std::u16string_view name, const EFI_GUID& guid) {
    Bytes data = found.data;
    for (size_t offset = found.offset; found.record.next != kNoNextVersion;) {
        offset += found.record.next;
        const auto record = ParseRecord(store, offset);
        if (!record || !record->intact) break;
        const auto newer = record->flags & kDataOnly ? record->body : MatchNvarRecord(store, *record, name, guid);
        if (!newer) break;
        data = *newer;
        found.record = *record;
    }
    return data;
}

}  // namespace

std::optional<Bytes> ReadNvarData(Bytes store, std::u16string_view name, const EFI_GUID& guid) {
    const auto found = FindNvarRecord(store, name, guid);
    if (!found) return std::nullopt;
    return LastNvarVersion(store, *found, name, guid);
}

}  // namespace foyer
