// Views of raw bytes, and the conversions between them and plain records.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

namespace foyer {

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;

// A type whose bytes are its value. Views and pointers are left out: their bytes are never what the caller means.
template <typename T>
concept Record = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !requires(T t) {
    t.data();
};

// A vector, string, span or std::array of records.
template <typename T>
concept RecordSequence = requires(T t) {
    t.data();
    t.size();
};

template <Record T>
Bytes AsBytes(const T& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <RecordSequence T>
Bytes AsBytes(const T& records) {
    return {reinterpret_cast<const uint8_t*>(records.data()), records.size() * sizeof *records.data()};
}

template <Record T>
MutableBytes AsMutableBytes(T& record) {
    return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

template <RecordSequence T>
MutableBytes AsMutableBytes(T& records) {
    return {reinterpret_cast<uint8_t*>(records.data()), records.size() * sizeof *records.data()};
}

// Copies as much as both hold, and returns that count.
inline size_t CopyBytes(MutableBytes to, Bytes from) {
    const size_t count = to.size() < from.size() ? to.size() : from.size();
    if (count != 0) std::memmove(to.data(), from.data(), count);
    return count;
}

inline bool SameBytes(Bytes a, Bytes b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// The `size` bytes at `offset`, if all of them are there.
template <typename Byte>
std::optional<std::span<Byte>> Slice(std::span<Byte> bytes, size_t offset, size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    return bytes.subspan(offset, size);
}

// The record at `offset`, aligned or not, if all of it is there.
template <typename T>
std::optional<T> LoadAt(Bytes bytes, size_t offset = 0) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto slice = Slice(bytes, offset, sizeof(T));
    if (!slice) return std::nullopt;
    T record;
    std::memcpy(&record, slice->data(), sizeof record);
    return record;
}

// The bytes as one record, when they are exactly as long as it.
template <typename T>
std::optional<T> LoadWhole(Bytes bytes) {
    if (bytes.size() != sizeof(T)) return std::nullopt;
    return LoadAt<T>(bytes);
}

constexpr size_t AlignUp(size_t value, size_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

}  // namespace foyer
