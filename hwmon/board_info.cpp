#include "hwmon/board_info.h"

#include <array>

#include "base/hardware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "foyer/fan_settings.h"
#include "foyer/hwmon_access.h"
#include "foyer/readout_protocols.h"
#include "foyer/setup_variable.h"
#include "hwmon/fan_model.h"
#include "hwmon/setup_cache.h"

namespace foyer {
namespace {

constexpr char kBoardModel[] = "KRG M100-BASE SERIES";
// Build settings: the running firmware's version, in two parts, and its date.
constexpr char kRunningVersion[] = FOYER_VERSION_MAJOR FOYER_VERSION_MINOR;
constexpr char kRunningReleaseDate[] = FOYER_RELEASE_DATE;

constexpr uint32_t kExtendedProcessorLeaf = 0x80000001;
constexpr uint32_t kFamilyMask = 0x0FFF0F00;
constexpr uint32_t kPackageShift = 28;
constexpr uint32_t kDesktopPackage = 2;

struct CpuGenerationRow {
    uint32_t family;
    uint8_t generation;
};
constexpr CpuGenerationRow kGenerations[] = {
    {0x00660F00, 1}, {0x00800F00, 2}, {0x00810F00, 3}, {0x00820F00, 4}, {0x00870F00, 5},
};

// The brand string breaks at its last space before this width.
constexpr size_t kBrandLineWidth = 38;

struct FanLimitSource {
    BoardInfoItem item;
    uint32_t fanId;
    std::optional<size_t> limitBlock;  // the "Aerol" block whose low-speed limit warns
};
constexpr FanLimitSource kFanItems[] = {
    {BoardInfoItem::CpuFan, 14, 0},      {BoardInfoItem::Chassis1Fan, 15, 1}, {BoardInfoItem::Chassis2Fan, 16, 2},
    {BoardInfoItem::Chassis3Fan, 17, 3}, {BoardInfoItem::Fan19, 19, 0},       {BoardInfoItem::Pump, 20, std::nullopt},
};

// Ids 18 and 19 have no fan of their own; the sensors are asked with no code, and answer as they do for that.
constexpr SensorCode kFanSensors[kFanIdCount] = {
    SensorCode::CpuFan, SensorCode::Chassis1Fan, SensorCode::Chassis2Fan, SensorCode::Chassis3Fan,
    SensorCode::None,   SensorCode::None,        SensorCode::Pump,
};

constexpr const char16_t* kSlotNames[kMemorySlotCount] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1", u"DIMM_B2"};

uint32_t CpuSummaryWord(size_t index) {
    const auto* summary = LocateProtocol<CpuSummaryProtocol>();
    if (!summary) return 0;
    const uint32_t words[] = {summary->frequencyMhz, summary->referenceClockTenthsMhz, summary->ratioThousandths,
                              summary->memorySpeedMhz, summary->memorySizeMb};
    return words[index];
}

// Sensor readings are signed; a negative one is taken as it comes, sign-extended.
uint64_t SensorValue(SensorReadProtocol::Reader SensorReadProtocol::*reader, SensorCode code, int32_t divisor = 1) {
    const auto* sensors = LocateProtocol<SensorReadProtocol>();
    if (!sensors || !(sensors->*reader)) return 0;
    return static_cast<uint64_t>(static_cast<int64_t>((sensors->*reader)(code) / divisor));
}

uint64_t DramVoltage() {
    auto* source = LocateProtocol<DramVoltageProtocol>();
    uint64_t millivolts = 0;
    if (!source || !source->Read || EFI_ERROR(source->Read(&millivolts))) return 0;
    return millivolts;
}

std::u16string Number(uint64_t value) {
    return SignedText(static_cast<int64_t>(value));
}

std::u16string Millivolts(uint64_t millivolts) {
    return Number(millivolts / 1000) + u"." + UnsignedText(millivolts % 1000, 10, 3) + u" V";
}

std::u16string RatioText(uint64_t thousandths) {
    std::u16string text = Number(thousandths / 1000);
    if (const uint64_t fraction = thousandths % 1000; fraction != 0) {
        std::u16string digits = UnsignedText(fraction, 10, 3);
        while (digits.back() == u'0') digits.pop_back();
        text += u"." + digits;
    }
    return text + u"x";
}

std::u16string Temperature(uint64_t degrees) {
    return Number(degrees) + u"\u00B0C";
}

std::u16string Highlighted(std::u16string text, bool outOfRange) {
    return outOfRange ? kOutOfRangeMark + text : text;
}

std::u16string BrandText() {
    auto* info = LocateProtocol<ProcessorInfoProtocol>();
    const ProcessorRecord* record = nullptr;
    if (!info || !info->GetRecord || EFI_ERROR(info->GetRecord(info, 0, &record)) || !record || !record->brand) {
        return u" ";
    }
    std::u16string brand = Widen(record->brand).substr(0, kReadoutTextLimit);
    if (brand.size() >= kBrandLineWidth) {
        if (const size_t space = brand.rfind(u' ', kBrandLineWidth - 1); space != std::u16string::npos) {
            brand[space] = u'\n';
        }
    }
    return brand;
}

std::u16string FanText(uint64_t rpm, std::optional<uint8_t> limitCode) {
    if (rpm == 0) return std::u16string(kLabelMark) + u"N/A";
    const uint64_t limit = limitCode ? (uint64_t{*limitCode} + 1) * 100 : 0;
    const std::u16string text = Number(rpm) + u" RPM";
    return limit == 100 || rpm > limit ? text : kOutOfRangeMark + text;
}

std::u16string Limited(std::u16string text) {
    if (text.size() > kReadoutTextLimit) text.resize(kReadoutTextLimit);
    return text;
}

std::optional<std::u16string> FanItemText(BoardInfoItem item, const FanSettings& fans) {
    for (const FanLimitSource& source : kFanItems) {
        if (source.item != item) continue;
        const uint64_t rpm = GetBoardValue(BoardValue(source.fanId));
        std::optional<uint8_t> limit;
        if (source.limitBlock) limit = fans.fans[*source.limitBlock].lowSpeedLimit;
        return FanText(rpm, limit);
    }
    return std::nullopt;
}

}  // namespace

std::string_view BoardModelName() {
    return kBoardModel;
}

std::string_view RunningVersion() {
    return kRunningVersion;
}

std::string_view RunningReleaseDate() {
    return kRunningReleaseDate;
}

uint64_t GetBoardValue(BoardValue value) {
    const auto index = static_cast<uint32_t>(value);
    switch (value) {
    case BoardValue::CpuFrequency: return CpuSummaryWord(0);
    case BoardValue::ReferenceClock: return CpuSummaryWord(1);
    case BoardValue::CpuRatio: return CpuSummaryWord(2);
    case BoardValue::MemorySpeed: return CpuSummaryWord(3);
    case BoardValue::MemorySize: return CpuSummaryWord(4);
    case BoardValue::CoreVoltage: return SensorValue(&SensorReadProtocol::ReadVoltage, SensorCode::CoreVoltage);
    case BoardValue::CpuTemperature:
        return SensorValue(&SensorReadProtocol::ReadTemperature, SensorCode::CpuTemperature, 10);
    case BoardValue::BoardTemperature:
        return SensorValue(&SensorReadProtocol::ReadTemperature, SensorCode::BoardTemperature, 10);
    case BoardValue::MemoryVoltage: return DramVoltage();
    case BoardValue::Rail12V: return SensorValue(&SensorReadProtocol::ReadVoltage, SensorCode::Rail12V);
    case BoardValue::Rail5V: return SensorValue(&SensorReadProtocol::ReadVoltage, SensorCode::Rail5V);
    case BoardValue::Rail3V3: return SensorValue(&SensorReadProtocol::ReadVoltage, SensorCode::Rail3V3);
    default: break;
    }
    if (index >= kFirstFanId && index <= kLastFanId) {
        return SensorValue(&SensorReadProtocol::ReadFanSpeed, kFanSensors[index - kFirstFanId]);
    }
    return 0;
}

std::optional<std::u16string> FormatBoardInfoItem(BoardInfoItem item) {
    const auto* fans = CachedVariable<FanSettings>(kFanSettingsName, kFanSettingsGuid);
    if (!fans || !CachedVariable<SetupVariable>(kSetupVariableName, kSetupVariableGuid)) return std::nullopt;
    const auto value = [](BoardValue v) { return GetBoardValue(v); };
    switch (item) {
    case BoardInfoItem::Model: return Widen(kBoardModel) + u"    BIOS Ver. " + Widen(kRunningVersion);
    case BoardInfoItem::CpuBrand: return BrandText();
    case BoardInfoItem::CpuFrequency: return Number(value(BoardValue::CpuFrequency)) + u" MHz";
    case BoardInfoItem::ReferenceClock: {
        const uint64_t tenths = value(BoardValue::ReferenceClock);
        return Number(tenths / 10) + u"." + Number(tenths % 10) + u" MHz";
    }
    case BoardInfoItem::CpuRatio: return RatioText(value(BoardValue::CpuRatio));
    case BoardInfoItem::CoreVoltage: {
        const uint64_t mv = value(BoardValue::CoreVoltage);
        return Highlighted(Millivolts(mv), mv > 1630);
    }
    case BoardInfoItem::CpuTemperature: {
        const uint64_t degrees = value(BoardValue::CpuTemperature);
        return Highlighted(Temperature(degrees), static_cast<int64_t>(degrees) >= 85);
    }
    case BoardInfoItem::BoardTemperature: {
        const uint64_t degrees = value(BoardValue::BoardTemperature);
        return Highlighted(Temperature(degrees), static_cast<int64_t>(degrees) >= 60);
    }
    case BoardInfoItem::MemorySummary:
        return Limited(Number(value(BoardValue::MemorySize)) + u" MB (DDR4 " + Number(value(BoardValue::MemorySpeed)) +
                       u"MHz)");
    case BoardInfoItem::MemoryFrequency: return Number(value(BoardValue::MemorySpeed)) + u" MHz";
    case BoardInfoItem::MemoryVoltage: {
        const uint64_t mv = value(BoardValue::MemoryVoltage);
        return Highlighted(Millivolts(mv), mv > 2000);
    }
    case BoardInfoItem::UnusedVoltage: return Millivolts(0);
    case BoardInfoItem::MemoryCapacity: return Number(value(BoardValue::MemorySize)) + u" MB";
    case BoardInfoItem::Rail3V3: {
        const uint64_t mv = value(BoardValue::Rail3V3);
        return Highlighted(Millivolts(mv), mv < 2970 || mv > 3630);
    }
    case BoardInfoItem::Rail5V: {
        const uint64_t mv = value(BoardValue::Rail5V);
        return Highlighted(Millivolts(mv), mv < 4500 || mv > 5500);
    }
    case BoardInfoItem::Rail12V: {
        const uint64_t mv = value(BoardValue::Rail12V);
        return Highlighted(Millivolts(mv), mv < 10800 || mv > 13200);
    }
    default: return FanItemText(item, *fans);
    }
}

std::optional<std::u16string> FormatDimmSlot(size_t slot) {
    if (slot >= kMemorySlotCount) return std::nullopt;
    std::u16string text = std::u16string(kLabelMark) + kSlotNames[slot] + u": " + kValueMark;
    auto* dimms = LocateProtocol<DimmInfoProtocol>();
    if (!dimms || !dimms->GetSlot) return text;
    DimmRecord record{};
    if (EFI_ERROR(dimms->GetSlot(slot, &record))) return text + u"N/A";
    record.module[std::size(record.module) - 1] = 0;  // another driver's text may lack its end
    text += Utf16In(AsBytes(record.module)) + u" " + Number(record.sizeMb) + u"MB " + Number(record.speedMhz) + u"MHz";
    return Limited(std::move(text));
}

uint8_t GetCpuGeneration() {
    const CpuidResult id = Cpuid(kExtendedProcessorLeaf);
    if (id.ebx >> kPackageShift != kDesktopPackage) return UINT8_MAX;
    for (const CpuGenerationRow& row : kGenerations) {
        if ((id.eax & kFamilyMask) == row.family) return row.generation;
    }
    return UINT8_MAX;
}

bool IsDesktopProcessorOf(uint32_t family) {
    const CpuidResult id = Cpuid(kExtendedProcessorLeaf);
    return id.ebx >> kPackageShift == kDesktopPackage && (id.eax & kFamilyMask) == family;
}

bool IsCpuFamily17hModel08h() {
    return (Cpuid(kExtendedProcessorLeaf).eax & 0x00FF0FF0) == 0x00800F80;
}

std::optional<PlatformType> ReadPlatformTypeCode() {
    auto* access = LocateProtocol<HwMonAccessProtocol>();
    uint8_t value = 0;
    if (!access || !access->ReadRegister || EFI_ERROR(access->ReadRegister(access, kPlatformTypeRegister, &value))) {
        return std::nullopt;
    }
    return PlatformType{.code = static_cast<uint8_t>(value & 0x0F), .flag = (value & 0x80) != 0};
}

void InitBoardInfoData() {
    if (!SetupService()) return;
    LoadFanCurveModel();
    BuildStoragePortList();
}

}  // namespace foyer
