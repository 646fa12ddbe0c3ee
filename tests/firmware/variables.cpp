/*
 * Keeps UEFI variables in a vector and serves the runtime variable services from it. SetVariable
 * checks its arguments, lets Store decide between deleting, appending and replacing, and logs the
 * name once that has succeeded; PutVariable does the actual insertion, for Store as well as for
 * tests and restored snapshots. The vector's order is the order of enumeration. Only non-volatile
 * variables count against the store's size and go into a snapshot.
 */
#include "tests/firmware/variables.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

// As much as the emulator's firmware takes.
constexpr size_t kLargestVariable = 33'732;
// Only the data of non-volatile variables is charged against this, not their names or attributes.
constexpr size_t kStoreSize = 250'000;

struct Variable {
    std::u16string name;
    EFI_GUID vendor;
    uint32_t attributes;
    std::vector<uint8_t> data;

    bool IsStored() const { return attributes & EFI_VARIABLE_NON_VOLATILE; }
};

[[clang::no_destroy]] std::vector<Variable> variables;
[[clang::no_destroy]] std::vector<std::u16string> writes;

auto Find(std::u16string_view name, const EFI_GUID& vendor) {
    return std::ranges::find_if(variables, [&](const Variable& v) { return v.name == name && v.vendor == vendor; });
}

size_t FreeSpace() {
    size_t used = 0;
    for (const Variable& variable : variables) used += variable.IsStored() ? variable.data.size() : 0;
    // PutVariable checks no limit, so the store can be overfull; without the clamp the difference
    // would wrap to a huge number.
    return kStoreSize - std::min(used, kStoreSize);
}

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes, size_t* size,
                              void* data) {
    if (!name || !vendor || !size) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::GetVariable, name));
    const auto variable = Find(name, *vendor);
    if (variable == variables.end()) return EFI_NOT_FOUND;
    // Filled in even if the buffer then proves too small for the data.
    if (attributes) *attributes = variable->attributes;
    return CopyOut(variable->data, size, data);
}

EFI_STATUS EFIAPI GetNextVariableName(size_t* size, char16_t* name, EFI_GUID* vendor) {
    if (!size || !name || !vendor) return EFI_INVALID_PARAMETER;
    auto next = variables.begin();
    // An empty name starts the walk. Otherwise name and vendor must identify a variable that still
    // exists, so deleting the one just returned ends the walk with EFI_INVALID_PARAMETER.
    if (*name != 0) {
        next = Find(name, *vendor);
        if (next == variables.end()) return EFI_INVALID_PARAMETER;
        ++next;
    }
    if (next == variables.end()) return EFI_NOT_FOUND;
    // If the name does not fit, only the size changes. Name and vendor still identify the previous
    // variable, so a retry with a larger buffer resumes at the same place.
    RETURN_IF_ERROR(CopyOut(WithTerminator(next->name), size, name));
    *vendor = next->vendor;
    return EFI_SUCCESS;
}

EFI_STATUS Store(std::u16string_view name, const EFI_GUID& vendor, uint32_t attributes, Bytes data) {
    const bool append = attributes & EFI_VARIABLE_APPEND_WRITE;
    // Appending describes this write, not the variable, so the flag must be gone before the
    // attributes are compared or kept.
    attributes &= ~EFI_VARIABLE_APPEND_WRITE;
    const bool accessible = attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS;
    if (attributes != 0 && !accessible) return EFI_INVALID_PARAMETER;

    const auto old = Find(name, vendor);
    const bool exists = old != variables.end();
    // An existing variable keeps its attributes; to change them, a caller has to delete it first.
    // Zero passes because it asks for deletion.
    if (exists && attributes != 0 && attributes != old->attributes) return EFI_INVALID_PARAMETER;
    // Empty data deletes too, except when appending, where it adds nothing.
    if (attributes == 0 || (data.empty() && !append)) {
        if (!exists) return EFI_NOT_FOUND;
        variables.erase(old);
        return EFI_SUCCESS;
    }

    std::vector<uint8_t> value = exists && append ? old->data : std::vector<uint8_t>();
    value.insert(value.end(), data.begin(), data.end());
    if (value.size() > kLargestVariable) return EFI_INVALID_PARAMETER;
    // The old value's bytes become free when it is replaced. With 240,000 bytes used, 5,000 of
    // them by this variable, the new value may take 10,000 + 5,000 = 15,000.
    const size_t room = FreeSpace() + (exists ? old->data.size() : 0);
    if ((attributes & EFI_VARIABLE_NON_VOLATILE) && value.size() > room) return EFI_OUT_OF_RESOURCES;
    // The value can be empty here only when nothing was appended to nothing; that succeeds without
    // creating a variable.
    if (!value.empty()) PutVariable(name, vendor, value, attributes);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes, size_t size,
                              const void* data) {
    if (!name || *name == 0 || !vendor || (size != 0 && !data)) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::SetVariable, name));
    RETURN_IF_ERROR(Store(name, *vendor, attributes, BytesAt(data, size)));
    // Reached only after success, so refused writes and injected faults leave no entry, while
    // deletions do.
    writes.emplace_back(name);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI QueryVariableInfo(uint32_t, uint64_t* storeSize, uint64_t* remaining, uint64_t* largest) {
    if (!storeSize || !remaining || !largest) return EFI_INVALID_PARAMETER;
    *storeSize = kStoreSize;
    *remaining = FreeSpace();
    *largest = kLargestVariable;
    return EFI_SUCCESS;
}

}  // namespace

void PutVariable(std::u16string_view name, const EFI_GUID& vendor, Bytes data, uint32_t attributes) {
    // Name and data are copied before the old entry is overwritten, so they may point into it.
    Variable variable{std::u16string(name), vendor, attributes, {data.begin(), data.end()}};
    if (const auto old = Find(name, vendor); old != variables.end()) {
        *old = std::move(variable);
    } else {
        variables.push_back(std::move(variable));
    }
}

std::vector<uint8_t> VariableBytes(std::u16string_view name, const EFI_GUID& vendor) {
    const auto variable = Find(name, vendor);
    return variable == variables.end() ? std::vector<uint8_t>() : variable->data;
}

uint32_t VariableAttributes(std::u16string_view name, const EFI_GUID& vendor) {
    const auto variable = Find(name, vendor);
    return variable == variables.end() ? 0 : variable->attributes;
}

std::vector<std::u16string> TakeVariableWrites() {
    // Hands over the list and leaves an empty one, so a second call in a row returns nothing.
    return std::exchange(writes, {});
}

std::vector<uint8_t> SaveStoredVariables() {
    ByteWriter out;
    for (const Variable& v : variables) {
        // LoadStoredVariables reads these fields back in the same order, so the two must change
        // together.
        if (v.IsStored()) out.Utf16z(v.name).Guid(v.vendor).U32(v.attributes).U64(v.data.size()).Bytes(v.data);
    }
    return out.Take();
}

void LoadStoredVariables(Bytes saved) {
    // Volatile variables stay; a saved variable with the same name and vendor as one of them
    // replaces it.
    std::erase_if(variables, [](const Variable& variable) { return variable.IsStored(); });
    for (ByteReader in(saved); !in.AtEnd();) {
        // The fields are read in separate statements because the evaluation order of function
        // arguments is not fixed.
        const std::u16string name = in.Utf16z();
        const EFI_GUID vendor = in.Guid();
        const uint32_t attributes = in.U32();
        PutVariable(name, vendor, in.Bytes(in.U64()), attributes);
    }
}

void InstallVariableServices(EFI_RUNTIME_SERVICES& runtime) {
    runtime.GetVariable = GetVariable;
    runtime.GetNextVariableName = GetNextVariableName;
    runtime.SetVariable = SetVariable;
    runtime.QueryVariableInfo = QueryVariableInfo;
}

}  // namespace foyer::test
