// The board's readings, as the main pages show them. Texts are at most 80 characters; a missing provider gives "N/A"
// or 0, which is not an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foyer {

class DevicePath;

enum class BoardValue : uint32_t {
    CpuFrequency = 0,    // MHz
    ReferenceClock = 1,  // tenths of MHz
    CpuRatio = 2,        // thousandths
    CoreVoltage = 3,     // mV
    CpuTemperature = 4,  // degrees Celsius
    BoardTemperature = 5,
    MemorySpeed = 7,    // MHz
    MemoryVoltage = 8,  // mV
    MemorySize = 10,    // MB
    Rail12V = 11,       // mV
    Rail5V = 12,
    Rail3V3 = 13,
    FirstFanSpeed = 14,  // RPM of fan ids 14 to 20
    LastFanSpeed = 20,
};

uint64_t GetBoardValue(BoardValue value);

enum class BoardInfoItem : uint32_t {
    Model = 0,
    CpuBrand = 1,
    CpuFrequency = 2,
    ReferenceClock = 3,
    CpuRatio = 4,
    CoreVoltage = 5,
    CpuTemperature = 6,
    BoardTemperature = 7,
    MemorySummary = 8,
    MemoryFrequency = 9,
    MemoryVoltage = 10,
    UnusedVoltage = 11,
    MemoryCapacity = 12,
    Rail3V3 = 13,
    Rail5V = 14,
    Rail12V = 15,
    CpuFan = 16,
    Chassis1Fan = 17,
    Chassis2Fan = 18,
    Chassis3Fan = 19,
    Fan19 = 21,
    Pump = 22,
};

// Inline markers that a label's text drawing turns into colours.
inline constexpr char16_t kOutOfRangeMark[] = u"\x1b[;42;m";
inline constexpr char16_t kLabelMark[] = u"\x1b[;37;m";
inline constexpr char16_t kValueMark[] = u"\x1b[;45;m";

inline constexpr size_t kReadoutTextLimit = 80;

// At setup's entry, once the setup services are there.
void InitBoardInfoData();

// The board's model, as the pages that keep or replace its firmware name it.
std::string_view BoardModelName();
// The running firmware's release, as the build sets it: its version ("1804", both parts) and its date.
std::string_view RunningVersion();
std::string_view RunningReleaseDate();

// Nothing for an item that has no text, or while setup's variables are not there.
std::optional<std::u16string> FormatBoardInfoItem(BoardInfoItem item);

inline constexpr size_t kMemorySlotCount = 4;
// Nothing for a slot that does not exist.
std::optional<std::u16string> FormatDimmSlot(size_t slot);

// The storage connectors: SATA6G_1 to SATA6G_6, then M.2.
inline constexpr size_t kStoragePortCount = 7;
void BuildStoragePortList();
// An AHCI or NVMe controller where the path's last PCI node leads, other than the chipset's own SATA function.
bool IsAhciOrNvmeController(const DevicePath& path);
// The label, and what is attached; empty outside the list.
std::u16string StoragePortLabel(size_t port);
std::u16string StoragePortText(size_t port);

// 1 to 5 for the processors the board knows, 255 for any other.
uint8_t GetCpuGeneration();
// A desktop processor whose family bits (0x0FFF0F00 of the identity) are `family`.
bool IsDesktopProcessorOf(uint32_t family);
bool IsCpuFamily17hModel08h();

// The board's platform type, in the low 4 bits of the monitoring controller's register. Nothing without its driver.
struct PlatformType {
    uint8_t code;
    bool flag;
};
std::optional<PlatformType> ReadPlatformTypeCode();

}  // namespace foyer
