#include "hwmon/ata_identify.h"

#include "base/byte_reader.h"

namespace foyer {
namespace {

// Word numbers of the identify data.
constexpr size_t kConfigurationWord = 0;
constexpr size_t kModelWord = 27;
constexpr size_t kModelWords = 20;
constexpr size_t kSectorCountWord = 60;
constexpr size_t kCommandSetWord = 83;
constexpr size_t kLongSectorCountWord = 100;
constexpr size_t kSectorSizeWord = 106;
constexpr size_t kLogicalSectorWordsWord = 117;

constexpr uint16_t kPacketDevice = 1u << 15;
constexpr uint16_t kLongAddresses = 1u << 10;
// Word 106 is valid when bit 14 is set and bit 15 clear; bit 12 then says the sector is longer than 256 words.
constexpr uint16_t kSectorSizeValidMask = 0xC000;
constexpr uint16_t kSectorSizeValid = 0x4000;
constexpr uint16_t kLongLogicalSector = 1u << 12;
constexpr uint64_t kDefaultSectorSize = 512;

class IdentifyWords {
public:
    explicit IdentifyWords(Bytes data) : data_(data) {}

    uint16_t Word(size_t number) const { return At(number).U16(); }
    uint32_t Double(size_t number) const { return At(number).U32(); }
    uint64_t Quad(size_t number) const { return At(number).U64(); }
    ByteReader At(size_t number) const { return ByteReader(data_.subspan(number * sizeof(uint16_t))); }

private:
    Bytes data_;
};

// Each word holds two characters, the first in its high byte. Anything but a visible character is a blank, so that
// a drive's name can never carry the colour marks of the texts that show it.
std::string ModelText(const IdentifyWords& words) {
    std::string model;
    ByteReader in = words.At(kModelWord);
    for (size_t i = 0; i < kModelWords; ++i) {
        const uint16_t pair = in.U16();
        for (const char c : {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)}) {
            model += c > ' ' && c < 0x7F ? c : ' ';
        }
    }
    model.erase(model.find_last_not_of(' ') + 1);
    return model;
}

uint64_t SectorSize(const IdentifyWords& words) {
    const uint16_t format = words.Word(kSectorSizeWord);
    if ((format & kSectorSizeValidMask) != kSectorSizeValid || !(format & kLongLogicalSector))
        return kDefaultSectorSize;
    return uint64_t{words.Double(kLogicalSectorWordsWord)} * sizeof(uint16_t);
}

}  // namespace

std::optional<AtaIdentity> ParseAtaIdentify(Bytes data) {
    if (data.size() < kAtaIdentifySize) return std::nullopt;
    const IdentifyWords words(data.first(kAtaIdentifySize));
    AtaIdentity identity{.model = ModelText(words),
                         .packetDevice = (words.Word(kConfigurationWord) & kPacketDevice) != 0,
                         .capacityBytes = 0};
    if (identity.packetDevice) return identity;
    const uint64_t sectors = words.Word(kCommandSetWord) & kLongAddresses ? words.Quad(kLongSectorCountWord)
                                                                          : words.Double(kSectorCountWord);
    if (__builtin_mul_overflow(sectors, SectorSize(words), &identity.capacityBytes)) return std::nullopt;
    return identity;
}

}  // namespace foyer
