/*
 * Stands in for setup's variable cache and installs the board's monitoring hardware beneath it.
 * StartBoard sets the command line, installs the components, fills the cache and only then
 * publishes the service that reads it. The accessors return references into the cached bytes, so
 * whatever a test changes is what the next FindVariable shows.
 */
#include "tests/support/hwmon.h"

#include "base/protocol.h"
#include "board/fans/thermal_model.h"
#include "board/options.h"
#include "board/platform/chipset.h"
#include "board/platform/readouts.h"
#include "board/platform/storage_slots.h"
#include "foyer/setup_service.h"
#include "hwmon/performance_mode.h"

namespace foyer::test {
namespace {

struct Cached {
    EFI_GUID guid;
    std::vector<uint8_t> data;
};

// Static, so entries outlive a test; StartBoard overwrites the four that it knows and leaves
// others alone.
std::map<std::u16string, Cached>& Cache() {
    static std::map<std::u16string, Cached> cache;
    return cache;
}

EFI_STATUS EFIAPI FindVariable(const char16_t* name, const EFI_GUID* guid, void** data, uint64_t* size) {
    const auto found = Cache().find(name);
    // The map is keyed by name alone, so the GUID is compared here. Two variables of the same name
    // cannot be held together, even under different GUIDs.
    if (found == Cache().end() || found->second.guid != *guid) return EFI_NOT_FOUND;
    *data = found->second.data.data();
    // A caller that does not need the size may pass null.
    if (size) *size = found->second.data.size();
    return EFI_SUCCESS;
}

SetupServiceProtocol service = {.FindVariable = FindVariable};

// Curves as the board's forms give them: rising from 30 to 70 degrees for drive type 0, and earlier for type 1.
FanPresets BoardPresets() {
    FanPresets presets{};
    for (auto& fan : presets.standard) {
        fan[0] = {.temperatures = {30, 50, 70, 80, 90}, .duties = {60, 160, 200, 230}};
        fan[1] = {.temperatures = {25, 60, 70, 80, 90}, .duties = {150, 200, 220, 240}};
    }
    for (auto& offsets : presets.turboOffsets) std::fill(std::begin(offsets), std::end(offsets), 5);
    for (auto& offsets : presets.silentOffsets) std::fill(std::begin(offsets), std::end(offsets), 10);
    return presets;
}

// Stores a byte copy of the value, so T has to be plain data without pointers of its own. An entry
// of the same name is replaced.
template <typename T>
void Put(std::u16string name, const EFI_GUID& guid, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    Cache()[name] = {guid, std::vector<uint8_t>(bytes, bytes + sizeof(T))};
}

}  // namespace

void HwMonTest::StartBoard(std::string_view options) {
    // Comes before the installs, so that the components can find their options while they are
    // being installed.
    board::SetCommandLine(options);
    ASSERT_EQ(board::InstallChipset(), EFI_SUCCESS);
    ASSERT_EQ(board::InstallReadouts(), EFI_SUCCESS);
    ASSERT_EQ(board::InstallStorageSlots(), EFI_SUCCESS);
    ASSERT_EQ(board::InstallFanChip(), EFI_SUCCESS);
    Put(kSetupVariableName, kSetupVariableGuid, SetupVariable{});
    FanSettings fans{};
    for (FanSettingsBlock& block : fans.fans) {
        block = {.controlMode = FanControlMode::Automatic,
                 .lowSpeedLimit = 2,
                 .manualT3 = 60,
                 .manualD3Percent = 80,
                 .manualT2 = {50, 50},
                 .manualD2Percent = {60, 70},
                 .manualT1 = {40, 40},
                 .manualD1Percent = {40, 65}};
    }
    Put(kFanSettingsName, kFanSettingsGuid, fans);
    Put(kFanPresetsName, kFanSettingsGuid, BoardPresets());
    // Raw zero bytes rather than a structure; tests set single bytes through Overclock.
    Cache()[kOverclockSettingsName] = {kOverclockSettingsGuid, std::vector<uint8_t>(64)};
    EFI_HANDLE handle = nullptr;
    // Last, so that anyone who finds the service also finds a filled cache.
    ASSERT_EQ(InstallProtocol(handle, service), EFI_SUCCESS);
}

void HwMonTest::Uncache(std::u16string_view name) {
    // Frees the bytes as well, so references and pointers obtained earlier for this variable must
    // not be used again.
    Cache().erase(std::u16string(name));
}

SetupVariable& HwMonTest::SetupSettings() {
    // The entry must exist: at() throws before StartBoard or after Uncache of this name. The same
    // goes for the other accessors.
    return *reinterpret_cast<SetupVariable*>(Cache().at(kSetupVariableName).data.data());
}

FanSettings& HwMonTest::Fans() {
    return *reinterpret_cast<FanSettings*>(Cache().at(kFanSettingsName).data.data());
}

FanPresets& HwMonTest::Presets() {
    return *reinterpret_cast<FanPresets*>(Cache().at(kFanPresetsName).data.data());
}

std::vector<uint8_t>& HwMonTest::Overclock() {
    return Cache().at(kOverclockSettingsName).data;
}

}  // namespace foyer::test
