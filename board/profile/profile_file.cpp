#include "board/profile/profile_file.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/firmware.h"
#include "base/text.h"

namespace foyer::board {
namespace {

constexpr size_t kChecksumOffset = offsetof(ProfileFileHeader, checksum);
constexpr size_t kLongestName = 64;  // characters; the names of variables are short

uint32_t Crc32(Bytes bytes) {
    uint32_t crc = 0;
    BootServices().CalculateCrc32(bytes.data(), bytes.size(), &crc);
    return crc;
}

uint32_t FileChecksum(Bytes file) {
    std::vector<uint8_t> copy(file.begin(), file.end());
    std::fill_n(copy.begin() + kChecksumOffset, sizeof(uint32_t), 0);
    return Crc32(copy);
}

std::optional<ProfileVariable> ReadEntry(ByteReader& in) {
    const auto header = in.Read<ProfileEntryHeader>();
    if (header.nameLength == 0 || header.nameLength > kLongestName) return std::nullopt;
    ProfileVariable variable{.guid = header.guid};
    variable.name = Utf16In(in.Bytes(header.nameLength * sizeof(char16_t)));
    const Bytes data = in.Bytes(header.dataSize);
    if (!in.Ok() || variable.name.size() != header.nameLength) return std::nullopt;
    variable.data.assign(data.begin(), data.end());
    return variable;
}

}  // namespace

std::vector<uint8_t> BuildProfileFile(const ProfileIdentity& identity, const std::vector<ProfileVariable>& variables) {
    ByteWriter entries;
    for (const ProfileVariable& variable : variables) {
        entries.Write(ProfileEntryHeader{variable.guid, static_cast<uint16_t>(variable.name.size()), 0,
                                         static_cast<uint32_t>(variable.data.size())});
        entries.Bytes(AsBytes(std::u16string_view(variable.name))).Bytes(variable.data);
    }
    const ProfileFileHeader header = {
        .signature = ProfileFileHeader::kSignature,
        .format = ProfileFileHeader::kFormat,
        .headerSize = sizeof(ProfileFileHeader),
        .checksum = 0,
        .platform = identity.platform,
        .cpuFamily = identity.cpuFamily,
        .controlVersion = identity.controlVersion,
        .variableCount = static_cast<uint32_t>(variables.size()),
        .fileSize = static_cast<uint32_t>(sizeof(ProfileFileHeader) + entries.Size()),
    };
    std::vector<uint8_t> file = ByteWriter().Write(header).Bytes(entries.View()).Take();
    const uint32_t checksum = FileChecksum(file);
    CopyBytes(MutableBytes(file).subspan(kChecksumOffset), AsBytes(checksum));
    return file;
}

ParsedProfile ParseProfileFile(Bytes file, const ProfileIdentity& expected) {
    ByteReader in(file);
    const auto header = in.Read<ProfileFileHeader>();
    if (!in.Ok() || header.signature != ProfileFileHeader::kSignature || header.format != ProfileFileHeader::kFormat ||
        header.headerSize != sizeof header || header.fileSize != file.size() || header.checksum != FileChecksum(file))
        return ProfileRefusal::Damaged;

    std::vector<ProfileVariable> variables;
    for (uint32_t index = 0; index < header.variableCount; ++index) {
        auto variable = ReadEntry(in);
        if (!variable) return ProfileRefusal::Damaged;
        variables.push_back(std::move(*variable));
    }
    if (!in.AtEnd()) return ProfileRefusal::Damaged;

    if (header.platform != expected.platform) return ProfileRefusal::OtherPlatform;
    if (header.cpuFamily != expected.cpuFamily) return ProfileRefusal::OtherCpuFamily;
    if (header.controlVersion != expected.controlVersion) return ProfileRefusal::OtherControlVersion;
    return variables;
}

}  // namespace foyer::board
