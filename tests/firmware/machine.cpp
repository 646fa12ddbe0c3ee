/*
 * Assembles an in-memory UEFI firmware out of one static set of system, boot and runtime tables,
 * and supplies the services that need little state: configuration tables, the monotonic counter,
 * CRC, reset and register access. PowerOn first fills the tables with function pointers, then
 * binds base/firmware.h to them, and only then publishes protocols and devices, some of which
 * reach the tables through that binding. The services take no context argument, so they share the
 * single machine object, which tests read and set through the functions at the end.
 */
#include "tests/firmware/machine.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/common_interface_defs.h>

#include "base/firmware.h"
#include "foyer/register_access.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

struct Machine {
    EFI_SYSTEM_TABLE system{};
    EFI_BOOT_SERVICES boot{};
    EFI_RUNTIME_SERVICES runtime{};
    // The system table points into this vector's storage, so a change here must be followed by a
    // refresh of ConfigurationTable and NumberOfTableEntries.
    std::vector<EFI_CONFIGURATION_TABLE> tables;
    uint64_t monotonicCount = 0;
    std::string log;
    uint8_t resetControl = 0;  // at rest, so that resets go through ResetSystem
    // Empty until the first write, which keeps a written 0 apart from no write at all.
    std::optional<uint8_t> resetControlWritten;
};

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kResetRequested = 0x04;  // with the reset type in the bits around it
// No destructor runs at exit, so code that still runs then can use the tables and the log.
[[clang::no_destroy]] Machine machine;

EFI_STATUS EFIAPI InstallConfigurationTable(const EFI_GUID* guid, void* table) {
    if (!guid) return EFI_INVALID_PARAMETER;
    // The old entry goes first, so a GUID occurs at most once; installing it again replaces the
    // table and moves it to the end.
    const size_t removed = std::erase_if(machine.tables, [&](const auto& entry) { return entry.VendorGuid == *guid; });
    if (table) machine.tables.push_back({*guid, table});
    machine.system.ConfigurationTable = machine.tables.data();
    machine.system.NumberOfTableEntries = machine.tables.size();
    // A null table asks for removal, which fails only if there was nothing to remove.
    return table || removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SetWatchdogTimer(size_t, uint64_t, size_t, const char16_t*) {
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetNextMonotonicCount(uint64_t* count) {
    *count = ++machine.monotonicCount;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
    if (!data || size == 0 || !crc) return EFI_INVALID_PARAMETER;
    *crc = Crc32(BytesAt(data, size));
    return EFI_SUCCESS;
}

void EFIAPI ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, size_t, const void*) {
    ResetGuest(type);
}

// Nothing answers on this machine's buses, so reads float high; a process may not run the real instructions.
EFI_STATUS EFIAPI ReadRegister(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t width,
                               uint64_t* value) {
    if (space == RegisterSpace::Port && address == kResetControlPort) {
        *value = machine.resetControl;
        return EFI_SUCCESS;
    }
    switch (space) {
    case RegisterSpace::TimeStamp: *value = ReadVirtualTimeStamp(); break;
    case RegisterSpace::Msr: *value = 0; break;
    // Ones in the low width bytes: for width 1 the shift is (8 - 1) * 8 = 56 bits and leaves 0xFF.
    // The width must be 1 to 8, as 0 would shift by all 64 bits.
    default: *value = UINT64_MAX >> (sizeof *value - width) * CHAR_BIT; break;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteRegister(RegisterAccessProtocol*, RegisterSpace space, uint64_t address, size_t,
                                uint64_t value) {
    constexpr uint16_t kLogPort = 0xE9;
    if (space == RegisterSpace::Port && address == kLogPort) machine.log += static_cast<char>(value);
    if (space == RegisterSpace::Port && address == kResetControlPort) {
        // Recorded before the reset, so the value is kept even if ResetGuest does not return.
        // Reads are unaffected: they give what SetResetControl set.
        machine.resetControlWritten = static_cast<uint8_t>(value);
        if ((value & kResetRequested) != 0) ResetGuest(EfiResetCold);
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Halt(RegisterAccessProtocol*) {
    // There is no status to return, so this relies on HaltGuest not coming back.
    HaltGuest();
}

RegisterAccessProtocol registers{.Read = ReadRegister, .Write = WriteRegister, .Cpuid = nullptr, .Halt = Halt};

template <typename Table>
EFI_TABLE_HEADER HeaderOf(uint64_t signature) {
    // The CRC32 field stays 0; no checksum is computed over the tables.
    return {signature, EFI_2_70_SYSTEM_TABLE_REVISION, sizeof(Table), 0, 0};
}

void BuildTables() {
    machine.system.Hdr = HeaderOf<EFI_SYSTEM_TABLE>(EFI_SYSTEM_TABLE_SIGNATURE);
    machine.system.FirmwareVendor = u"In-memory firmware";
    machine.system.BootServices = &machine.boot;
    machine.system.RuntimeServices = &machine.runtime;

    machine.boot.Hdr = HeaderOf<EFI_BOOT_SERVICES>(EFI_BOOT_SERVICES_SIGNATURE);
    machine.boot.InstallConfigurationTable = InstallConfigurationTable;
    machine.boot.SetWatchdogTimer = SetWatchdogTimer;
    machine.boot.GetNextMonotonicCount = GetNextMonotonicCount;
    machine.boot.CalculateCrc32 = CalculateCrc32;
    InstallMemoryServices(machine.boot);
    InstallEventServices(machine.boot);
    InstallHandleServices(machine.boot);
    InstallDriverModelServices(machine.boot);
    InstallImageServices(machine.boot);

    machine.runtime.Hdr = HeaderOf<EFI_RUNTIME_SERVICES>(EFI_RUNTIME_SERVICES_SIGNATURE);
    machine.runtime.ResetSystem = ResetSystem;
    InstallClockServices(machine.boot, machine.runtime);
    InstallVariableServices(machine.runtime);
}

}  // namespace

void PowerOn() {
    // BuildTables sets this pointer, so it doubles as the mark that the machine is already built.
    if (machine.system.BootServices) return;
    BuildTables();
    // Bound without an image handle at first, so that NewImageHandle already runs against bound
    // tables; the second call supplies the handle.
    BindFirmware(nullptr, &machine.system);
    BindFirmware(NewImageHandle(), &machine.system);

    Publish(nullptr, registers);
    InstallKeyboard(machine.system);
    InstallTextScreen(machine.system);
    // Must follow InstallTextScreen, which sets ConsoleOutHandle.
    InstallGraphics(machine.system.ConsoleOutHandle);
    InstallHiiDatabase();
    InstallHiiStrings();
    InstallHiiFont();
    InstallConfigRouting();
    InstallDevicePathText();
    InstallUnicodeCollation();
    InstallDxeServices();
}

const std::string& DebugLog() {
    return machine.log;
}

void SetResetControl(uint8_t value) {
    machine.resetControl = value;
}

std::optional<uint8_t> ResetControlWritten() {
    return machine.resetControlWritten;
}

void Misuse(std::string_view what) {
    // abort need not flush stdout, so the test's output up to here is written out first.
    std::fflush(stdout);
    std::fprintf(stderr, "firmware: %.*s\n", static_cast<int>(what.size()), what.data());
#if __has_feature(address_sanitizer)
    __sanitizer_print_stack_trace();
#endif
    std::abort();
}

// The common reflected CRC-32, one bit at a time: "123456789" gives 0xCBF43926, and empty input
// gives 0.
uint32_t Crc32(Bytes bytes) {
    constexpr uint32_t kPolynomial = 0xEDB88320;
    uint32_t crc = UINT32_MAX;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < CHAR_BIT; ++bit) crc = crc >> 1 ^ (crc & 1 ? kPolynomial : 0);
    }
    return ~crc;
}

}  // namespace foyer::test
