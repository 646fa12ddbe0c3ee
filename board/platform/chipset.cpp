#include "board/platform/chipset.h"

#include <array>
#include <iterator>

#include "base/protocol.h"
#include "base/result.h"
#include "board/options.h"
#include "foyer/hwmon_access.h"
#include "foyer/hwmon_chip.h"
#include "foyer/register_access.h"

namespace foyer::board {
namespace {

constexpr uint32_t kExtendedProcessorLeaf = 0x80000001;
// A desktop processor of the board's third generation.
constexpr CpuidResult kProcessorIdentity = {.eax = 0x00810F10, .ebx = 0x20000000, .ecx = 0, .edx = 0};

constexpr uint16_t kCmosIndexPort = 0x72;
constexpr uint16_t kCmosDataPort = 0x73;

constexpr uint64_t kFanDriveRegisters[] = {0xFEC30000, 0xFEC30008};
// The processors' own M.2 pins, one a generation, and the one they share.
constexpr uint64_t kProcessorStrapBytes[] = {0xFED81676, 0xFED8161A, 0xFED8173E};
constexpr uint64_t kCommonStrapByte = 0xFED816D2;

constexpr uint64_t kControllerSelect = 0xF80C110C;
constexpr uint64_t kChannelPresence[] = {0xF80C2040, 0xF80C2048};
constexpr uint64_t kIndirectIndex = 0xF80C2098;
constexpr uint64_t kIndirectData = 0xF80C209C;
constexpr uint32_t kIndirectReady = 1u << 31;
constexpr uint64_t kNetworkIndex = 0xF80000B8;
constexpr uint64_t kNetworkData = 0xF80000BC;
constexpr uint64_t kConfigurationBase = 0xF8000000;
constexpr uint64_t kTimingRegistersStart = kConfigurationBase + 0xC2000;
constexpr uint64_t kTimingRegistersEnd = kConfigurationBase + 0xC2300;

struct Chipset {
    std::array<uint8_t, 256> cmos{};
    std::array<uint32_t, std::size(kFanDriveRegisters)> fanDrive{0x7C, 0x7C};  // every header drive type 0
    uint32_t controllerSelect = 0;
    uint32_t indirectIndex = 0;
    uint32_t networkIndex = 0;
};

Chipset& State() {
    static Chipset chipset = [] {
        Chipset initial;
        initial.cmos[0x84] = 0x03;
        return initial;
    }();
    return chipset;
}

bool ChannelPopulated(size_t channel) {
    if (Option("channels")) return OptionLists("channels", channel == 0 ? "a" : "b");
    return true;
}

size_t SelectedChannel() {
    return State().controllerSelect & 1;
}

// A DDR4-3200 module at 16-18-18-38: each field of the timing registers gets a plausible value.
uint32_t TimingRegister(uint64_t address, size_t channel) {
    const uint32_t offset = static_cast<uint32_t>(address - kConfigurationBase);
    switch (offset) {
    case 0xC2200: return 16 | 18 << 8 | 18 << 16 | 38 << 24;
    case 0xC2204: return 56 | 12 << 8 | 8 << 12 | 28 << 16 | 4 << 24;
    case 0xC2094: return 1 << 20 | (channel == 0 ? 1 << 15 : 0);
    case 0xC220C: return 24 | 8 << 8 | 6 << 12 | 560 << 20;
    case 0xC2208: return 312 << 20 | 9360;
    case 0xC2214: return 4 | 8 << 8 | 12 << 16;
    case 0xC2218: return 1 | 2 << 8 | 4 << 16 | 6 << 24 | 1u << 30;
    case 0xC221C: return 7 << 8 | 4 << 16 | 3 << 24 | 2u << 28;
    case 0xC2220: return 2 | 12 << 8;
    case 0xC2224: return 8 | 3 << 8 | 12u << 24;
    case 0xC2228: return 4 | 4 << 8;
    case 0xC222C: return 22 | 8u << 24;
    case 0xC22A0: return 1 | 1 << 16;
    default: return 0;
    }
}

// The indirect registers' drive strengths and refresh codes, by selector.
uint32_t IndirectRegister(uint32_t selector) {
    switch (selector) {
    case 0x3041: return 31;
    case 0x209041: return 63;
    case 0x4041: return 15;
    case 0x102041: return 7;
    case 0x10041: return 24;
    case 0x18041: return 48;
    case 0x1B04D: return 5;
    default: return 0;
    }
}

uint32_t NetworkRegister(uint32_t address) {
    const size_t channel = address >= 0x150000 ? 1 : 0;
    if ((address & 0xFFFF) == 0x200) return ChannelPopulated(channel) ? 0x21 : 0;
    return 0;
}

std::optional<uint64_t> ReadMemory(uint64_t address) {
    Chipset& chipset = State();
    for (size_t i = 0; i < std::size(kFanDriveRegisters); ++i) {
        if (address == kFanDriveRegisters[i]) return chipset.fanDrive[i];
    }
    for (const uint64_t strap : kProcessorStrapBytes) {
        if (address == strap) return NumberOption("m2-strap").value_or(0);
    }
    if (address == kCommonStrapByte) return 0;
    const size_t channel = SelectedChannel();
    if (address == kControllerSelect) return chipset.controllerSelect;
    if (address == kChannelPresence[0] || address == kChannelPresence[1]) return ChannelPopulated(channel) ? 1 : 0;
    if (address == kIndirectIndex) {
        const bool stuck = Option("memory-controller") == "stuck";
        return chipset.indirectIndex | (stuck ? 0 : kIndirectReady);
    }
    if (address == kIndirectData) return IndirectRegister(chipset.indirectIndex);
    if (address == kNetworkIndex) return chipset.networkIndex;
    if (address == kNetworkData) return NetworkRegister(chipset.networkIndex);
    if (address >= kTimingRegistersStart && address < kTimingRegistersEnd) return TimingRegister(address, channel);
    return std::nullopt;
}

bool WriteMemory(uint64_t address, uint64_t value) {
    Chipset& chipset = State();
    for (size_t i = 0; i < std::size(kFanDriveRegisters); ++i) {
        if (address == kFanDriveRegisters[i]) {
            chipset.fanDrive[i] = static_cast<uint32_t>(value);
            return true;
        }
    }
    if (address == kControllerSelect)
        chipset.controllerSelect = static_cast<uint32_t>(value);
    else if (address == kIndirectIndex)
        chipset.indirectIndex = static_cast<uint32_t>(value) & ~kIndirectReady;
    else if (address == kNetworkIndex)
        chipset.networkIndex = static_cast<uint32_t>(value);
    else
        return address >= kTimingRegistersStart && address < kTimingRegistersEnd;
    return true;
}

uint8_t cmosIndex = 0;

EFI_STATUS EFIAPI Read(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t* value) {
    if (space == RegisterSpace::Port && address == kCmosDataPort) {
        *value = State().cmos[cmosIndex];
        return EFI_SUCCESS;
    }
    if (space != RegisterSpace::Memory) return EFI_UNSUPPORTED;
    const std::optional<uint64_t> found = ReadMemory(address);
    if (!found) return EFI_UNSUPPORTED;
    *value = *found;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t value) {
    if (space == RegisterSpace::Port && address == kCmosIndexPort) {
        cmosIndex = static_cast<uint8_t>(value);
        return EFI_SUCCESS;
    }
    if (space == RegisterSpace::Port && address == kCmosDataPort) {
        State().cmos[cmosIndex] = static_cast<uint8_t>(value);
        return EFI_SUCCESS;
    }
    if (space != RegisterSpace::Memory || !WriteMemory(address, value)) return EFI_UNSUPPORTED;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Cpuid(RegisterAccessProtocol*, uint32_t leaf, CpuidResult* result) {
    if (leaf != kExtendedProcessorLeaf) return EFI_UNSUPPORTED;
    *result = kProcessorIdentity;
    if (const auto signature = NumberOption("processor-signature")) result->eax = static_cast<uint32_t>(*signature);
    return EFI_SUCCESS;
}

RegisterAccessProtocol registers = {.Read = Read, .Write = Write, .Cpuid = Cpuid, .Halt = nullptr};

// The monitoring controller's driver: its platform code and the CPU fan's temperature offset.
EFI_STATUS EFIAPI ReadMonitorRegister(HwMonAccessProtocol*, uint16_t number, uint8_t* value) {
    if (!value) return EFI_INVALID_PARAMETER;
    switch (number) {
    case kPlatformTypeRegister: *value = static_cast<uint8_t>(NumberOption("platform-type").value_or(1)); break;
    case kTemperatureOffsetRegister: *value = static_cast<uint8_t>(NumberOption("fan-offset").value_or(0)); break;
    default: *value = 0;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CheckReady(HwMonAccessProtocol*, uint64_t* state) {
    if (state) *state = 1;
    return EFI_SUCCESS;
}

HwMonAccessProtocol monitor = {
    .reserved0 = nullptr, .ReadRegister = ReadMonitorRegister, .reserved2 = {}, .CheckReady = CheckReady};

ResetRequestProtocol resetRequest;

}  // namespace

EFI_STATUS InstallChipset() {
    RETURN_IF_ERROR(InstallProtocol(registers));
    RETURN_IF_ERROR(InstallProtocol(monitor));
    if (const auto type = NumberOption("reset-request")) {
        resetRequest = {.pending = 1, .resetType = static_cast<uint8_t>(*type)};
    }
    return InstallProtocol(resetRequest);
}

uint8_t ExtendedCmos(uint8_t index) {
    return State().cmos[index];
}

uint32_t FanHeaderDriveRegister(size_t which) {
    return which < std::size(kFanDriveRegisters) ? State().fanDrive[which] : 0;
}

}  // namespace foyer::board
