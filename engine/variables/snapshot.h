// The stored form of the user's defaults. Each value carries its variable's GUID and name, because the numbers change
// with the form sets that a start happens to find.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/buffer.h"
#include "engine/variables/numbers.h"
#include "uefi/guid.h"

namespace foyer {

struct SnapshotEntry {
    VariableNumber number;
    EFI_GUID guid;
    std::u16string name;
    Bytes value;
};

// A value too long for the format's 16-bit size is recorded as empty.
Result<Buffer> PackSnapshot(std::span<const SnapshotEntry> entries);

// The values are views into the snapshot. Nothing when it is cut short.
std::optional<std::vector<SnapshotEntry>> ParseSnapshot(Bytes snapshot);

}  // namespace foyer
