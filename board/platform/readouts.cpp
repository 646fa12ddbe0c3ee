#include "board/platform/readouts.h"

#include <array>
#include <iterator>
#include <utility>

#include "base/protocol.h"
#include "base/result.h"
#include "board/fans/thermal_model.h"
#include "board/options.h"
#include "foyer/readout_protocols.h"

namespace foyer::board {
namespace {

CpuSummaryProtocol summary = {
    .frequencyMhz = 3600,
    .referenceClockTenthsMhz = 1000,
    .ratioThousandths = 36000,
    .memorySpeedMhz = 3200,
};

int32_t EFIAPI ReadTemperature(SensorCode code) {
    return TemperatureTenths(code);
}

int32_t EFIAPI ReadVoltage(SensorCode code) {
    switch (code) {
    case SensorCode::CoreVoltage: return 1344;
    case SensorCode::Rail3V3: return static_cast<int32_t>(NumberOption("rail-3v3").value_or(3344));
    case SensorCode::Rail5V: return 5040;
    case SensorCode::Rail12V: return 12096;
    default: return 0;
    }
}

int32_t EFIAPI ReadFanSpeed(SensorCode code) {
    return FanSpeedRpm(code);
}

SensorReadProtocol sensors = {ReadTemperature, ReadVoltage, ReadFanSpeed};

struct Supply {
    EFI_GUID guid;
    uint64_t millivolts;
    VoltageSourceProtocol protocol;
};

template <size_t N>
struct SupplyReader {
    static EFI_STATUS EFIAPI Read(uint64_t* millivolts);
};

// Each supply's protocol has only its read, without an interface argument, so each needs a function of its own.
constexpr uint64_t kSupplyMillivolts[] = {1344, 1050, 1350, 1005, 1800, 1205, 675, 2500, 3300};
constexpr EFI_GUID kSupplyGuids[] = {
    kCoreVoltageSourceGuid,        kSocVoltageSourceGuid,       kDramVoltageSourceGuid,
    kChipsetCoreVoltageSourceGuid, kChipsetIoVoltageSourceGuid, kPllVoltageSourceGuid,
    kTerminationVoltageSourceGuid, kWordLineVoltageSourceGuid,  kStandbyVoltageSourceGuid,
};
static_assert(std::size(kSupplyMillivolts) == std::size(kSupplyGuids));

template <size_t N>
EFI_STATUS EFIAPI SupplyReader<N>::Read(uint64_t* millivolts) {
    if (!millivolts) return EFI_INVALID_PARAMETER;
    *millivolts = kSupplyMillivolts[N];
    return EFI_SUCCESS;
}

template <size_t... N>
constexpr std::array<VoltageSourceProtocol, sizeof...(N)> MakeSupplies(std::index_sequence<N...>) {
    return {VoltageSourceProtocol{SupplyReader<N>::Read}...};
}
std::array<VoltageSourceProtocol, std::size(kSupplyGuids)> supplies =
    MakeSupplies(std::make_index_sequence<std::size(kSupplyGuids)>());

constexpr char kBrand[] = "Virtual 8-Core Desktop Processor @ 3.60 GHz";
ProcessorRecord processor = {.reserved = {}, .brand = kBrand};

EFI_STATUS EFIAPI GetProcessorRecord(ProcessorInfoProtocol*, size_t index, const ProcessorRecord** record) {
    if (index != 0 || !record) return EFI_INVALID_PARAMETER;
    *record = &processor;
    return EFI_SUCCESS;
}

ProcessorInfoProtocol processorInfo = {GetProcessorRecord};

bool SlotFilled(size_t slot) {
    if (Option("dimms")) return OptionLists("dimms", std::string_view("0123").substr(slot, 1));
    return slot == 1 || slot == 3;
}

constexpr size_t kSlots = 4;
constexpr uint32_t kModuleSizeMb = 8192;

EFI_STATUS EFIAPI GetDimm(size_t slot, DimmRecord* record) {
    if (!record || slot >= kSlots) return EFI_INVALID_PARAMETER;
    if (!SlotFilled(slot)) return EFI_NOT_FOUND;
    *record = {.module = u"Virtual DDR4 UDIMM", .sizeMb = kModuleSizeMb, .speedMhz = 3200};
    return EFI_SUCCESS;
}

DimmInfoProtocol dimms = {GetDimm};

}  // namespace

uint32_t InstalledMemoryMb() {
    uint32_t total = 0;
    for (size_t slot = 0; slot < kSlots; ++slot) total += SlotFilled(slot) ? kModuleSizeMb : 0;
    return total;
}

EFI_STATUS InstallReadouts() {
    summary.memorySizeMb = InstalledMemoryMb();
    EFI_HANDLE handle = nullptr;
    RETURN_IF_ERROR(InstallProtocol(handle, summary));
    RETURN_IF_ERROR(InstallProtocol(handle, sensors));
    RETURN_IF_ERROR(InstallProtocol(handle, processorInfo));
    RETURN_IF_ERROR(InstallProtocol(handle, dimms));
    for (size_t i = 0; i < supplies.size(); ++i) {
        EFI_HANDLE supplyHandle = nullptr;
        RETURN_IF_ERROR(InstallInterface(supplyHandle, kSupplyGuids[i], &supplies[i]));
    }
    return EFI_SUCCESS;
}

}  // namespace foyer::board
