// What a drive says of itself in its 512 bytes of ATA identify data.
#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"

namespace foyer {

inline constexpr size_t kAtaIdentifySize = 512;

struct AtaIdentity {
    std::string model;  // printable ASCII, without trailing blanks
    bool packetDevice;  // an optical drive or the like, which has no capacity of its own
    uint64_t capacityBytes;
};

// Nothing for a block that is too short, or whose capacity does not fit 64 bits.
std::optional<AtaIdentity> ParseAtaIdentify(Bytes data);

}  // namespace foyer
