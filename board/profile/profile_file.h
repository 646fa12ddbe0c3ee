// The board's settings as a profile file on a USB drive: which variables, their bytes, and for which machine.
//
// The file is checked as a whole, its checksum first, before a single setting is applied: a damaged profile or one made
// for another machine changes nothing.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "foyer/setup_service.h"
#include "uefi/guid.h"

namespace foyer::board {

// Why a file was refused, as the serializer answers the page; never Loaded.
using ProfileRefusal = ProfileLoadResult;

struct ProfileIdentity {
    std::array<char, 16> platform{};  // the board's model name, padded with zeros
    uint32_t cpuFamily = 0;
    uint32_t controlVersion = 0;  // of the settings' layout
};

struct ProfileVariable {
    EFI_GUID guid{};
    std::u16string name;
    std::vector<uint8_t> data;
};

// Stored layouts.
struct [[gnu::packed]] ProfileFileHeader {
    static constexpr std::array<char, 8> kSignature = {'V', 'O', 'R', 'N', 'C', 'M', 'O', 0x1A};
    static constexpr uint16_t kFormat = 1;

    std::array<char, 8> signature;
    uint16_t format;
    uint16_t headerSize;
    uint32_t checksum;  // CRC-32 of the whole file, this field counted as zero
    std::array<char, 16> platform;
    uint32_t cpuFamily;
    uint32_t controlVersion;
    uint32_t variableCount;
    uint32_t fileSize;
};
static_assert(sizeof(ProfileFileHeader) == 48);

// Followed by the name, UTF-16 without a terminator, and the data.
struct [[gnu::packed]] ProfileEntryHeader {
    EFI_GUID guid;
    uint16_t nameLength;  // in characters
    uint16_t reserved;
    uint32_t dataSize;
};
static_assert(sizeof(ProfileEntryHeader) == 24);

std::vector<uint8_t> BuildProfileFile(const ProfileIdentity& identity, const std::vector<ProfileVariable>& variables);

using ParsedProfile = std::variant<std::vector<ProfileVariable>, ProfileRefusal>;
ParsedProfile ParseProfileFile(Bytes file, const ProfileIdentity& expected);

}  // namespace foyer::board
