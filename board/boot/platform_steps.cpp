#include "board/boot/platform_steps.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/protocol.h"
#include "base/result.h"
#include "base/variable.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/board_protocols.h"
#include "foyer/register_access.h"

namespace foyer::board {
namespace {

// The legacy area's registers: the processor's system configuration and the fixed ranges of 0xE0000 to 0xFFFFF.
constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
constexpr std::array<uint32_t, 4> kLegacyRangeMsrs = {0x26C, 0x26D, 0x26E, 0x26F};
constexpr uint64_t kReadOnlyDram = 0x1010101010101010;
constexpr uint64_t kReadWriteDram = 0x1818181818181818;
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kTpmAccessValid = 0x81;
constexpr uint8_t kNothingAnswers = 0xFF;
constexpr size_t kRoomForCopies = 512;  // plenty for the root pointer, the marker and the SMBIOS entry point

struct LegacyArea {
    uint64_t systemConfiguration = 0;
    std::array<uint64_t, kLegacyRangeMsrs.size()> ranges = {kReadOnlyDram, kReadOnlyDram, kReadOnlyDram, kReadOnlyDram};
    alignas(16) std::array<uint8_t, kRoomForCopies> copies{};
    size_t used = 0;
};

LegacyArea area;

bool Writable() {
    return std::ranges::all_of(area.ranges, [](uint64_t range) { return range == kReadWriteDram; });
}

std::optional<size_t> RangeIndex(uint64_t msr) {
    const auto* found = std::ranges::find(kLegacyRangeMsrs, msr);
    if (found == kLegacyRangeMsrs.end()) return std::nullopt;
    return static_cast<size_t>(found - kLegacyRangeMsrs.begin());
}

EFI_STATUS EFIAPI ReadRegister(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t,
                               uint64_t* value) {
    if (space == RegisterSpace::Memory && address == kTpmAccessRegister) {
        *value = Option("tpm") ? kTpmAccessValid : kNothingAnswers;
        return EFI_SUCCESS;
    }
    if (space != RegisterSpace::Msr) return EFI_UNSUPPORTED;
    if (address == kSystemConfigurationMsr) {
        *value = area.systemConfiguration;
        return EFI_SUCCESS;
    }
    const std::optional<size_t> range = RangeIndex(address);
    if (!range) return EFI_UNSUPPORTED;
    *value = area.ranges[*range];
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteRegister(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t,
                                uint64_t value) {
    if (space != RegisterSpace::Msr) return EFI_UNSUPPORTED;
    if (address == kSystemConfigurationMsr) {
        area.systemConfiguration = value;
        return EFI_SUCCESS;
    }
    const std::optional<size_t> range = RangeIndex(address);
    if (!range) return EFI_UNSUPPORTED;
    constexpr uint64_t kFixedRangesModifiable = 1u << 19;
    if ((area.systemConfiguration & kFixedRangesModifiable) == 0) return EFI_SUCCESS;  // the processor ignores it
    const bool wasWritable = Writable();
    area.ranges[*range] = value;
    if (Writable() != wasWritable) Log("legacy area: %s", Writable() ? "writable" : "read-only");
    return EFI_SUCCESS;
}

RegisterAccessProtocol registers = {.Read = ReadRegister, .Write = WriteRegister, .Cpuid = nullptr, .Halt = nullptr};

EFI_STATUS EFIAPI PlaceCopy(const void* table, size_t alignment, size_t length, void** copy) {
    const size_t start = (area.used + alignment - 1) / alignment * alignment;
    if (table == nullptr || copy == nullptr || start + length > area.copies.size()) return EFI_OUT_OF_RESOURCES;
    std::memcpy(&area.copies[start], table, length);
    area.used = start + length;
    *copy = &area.copies[start];
    Log("legacy area: %zu bytes copied, starting %s", length,
        HexText({static_cast<const uint8_t*>(table), std::min<size_t>(length, 4)}).c_str());
    return EFI_SUCCESS;
}

LegacyTableCopyProtocol tableCopies = {.reserved = nullptr, .PlaceCopy = PlaceCopy};

EFI_STATUS EFIAPI PollKeys(BoardKeyPollProtocol*, uintptr_t) {
    static bool told = false;
    if (!std::exchange(told, true)) Log("board: key poll");
    return EFI_SUCCESS;
}

BoardKeyPollProtocol keyPoll = {.Poll = PollKeys};

EFI_STATUS EFIAPI SetupEntered() {
    Log("board: setup entered");
    return EFI_SUCCESS;
}

uint8_t EFIAPI LoaderWanted() {
    return Option("loader-folder") ? 1 : 0;
}

EFI_STATUS EFIAPI GetLoaderFolder(BoardLoaderFolder* record) {
    const std::optional<std::string_view> folder = Option("loader-folder");
    *record = {};
    if (!folder) return EFI_NOT_FOUND;
    std::array<char16_t, kLoaderFolderLength> name{};
    std::copy_n(folder->begin(), std::min(folder->size(), name.size() - 1), name.begin());
    record->enabled = 1;
    std::memcpy(reinterpret_cast<uint8_t*>(record) + offsetof(BoardLoaderFolder, folder), name.data(), sizeof name);
    return EFI_SUCCESS;
}

BoardBootControlProtocol bootControl = {.SetupEntered = SetupEntered,
                                        .reserved = nullptr,
                                        .LoaderWanted = LoaderWanted,
                                        .GetLoaderFolder = GetLoaderFolder};

EFI_STATUS EFIAPI BeforeBoot() {
    Log("board: before boot");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AfterBoot() {
    Log("board: after boot");
    return EFI_SUCCESS;
}

BoardBootNotifyProtocol bootNotify = {.BeforeBoot = BeforeBoot, .AfterBoot = AfterBoot};

// A TPM 2.0 in the chipset's firmware, with the SHA-1 and SHA-256 banks.
constexpr uint32_t kShaBanks = 0b11;
BoardTpmInfoProtocol tpmInfo = {.specVersion = 2,
                                .enable = 1,
                                .deviceType = 1,
                                .support = 1,
                                .operation = 0,
                                .hardware = 1,
                                .enabledState = 1,
                                .ownedState = 0,
                                .error = 0,
                                .tpm2Device = 1,
                                .interfaceType = 1,
                                .supportedBanks = kShaBanks};

}  // namespace

EFI_STATUS InstallPlatformSteps() {
    RETURN_IF_ERROR(InstallProtocol(registers));
    RETURN_IF_ERROR(InstallProtocol(tableCopies));
    RETURN_IF_ERROR(InstallProtocol(keyPoll));
    RETURN_IF_ERROR(InstallProtocol(bootControl));
    RETURN_IF_ERROR(InstallProtocol(bootNotify));
    RETURN_IF_ERROR(InstallProtocol(tpmInfo));
    const uint8_t activeBanks = kShaBanks;
    return WriteVariable(kPcrBitmapName, kPcrBitmapGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(activeBanks));
}

}  // namespace foyer::board
