#include "boot/legacy/table_copies.h"

#include <array>
#include <cstring>

#include "base/firmware.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "engine/options/legacy_bios.h"
#include "engine/options/records.h"
#include "foyer/board_protocols.h"
#include "foyer/setup_variable.h"
#include "uefi/acpi.h"
#include "uefi/runtime_services.h"
#include "uefi/system_table.h"

namespace foyer {
namespace {

constexpr size_t kTableAlignment = 16;
constexpr size_t kRootPointerLength = 36;
constexpr size_t kSmbiosEntryPointLength = 31;
constexpr char kCopiesMarker[] = "IFE$";  // with its terminator

struct TableCopy {
    void* address = nullptr;
    size_t size = 0;
};

TableCopy rootPointerCopy;

// The legacy area is shadow memory that reads as ROM; this processor's fixed-range registers make it writable.
class LegacyAreaWriteWindow {
public:
    LegacyAreaWriteWindow() {
        WithModifiableRanges([this] {
            for (size_t i = 0; i < kRanges.size(); ++i) {
                saved_[i] = ReadMsr(kRanges[i]);
                WriteMsr(kRanges[i], kReadWriteDram);
            }
        });
    }
    ~LegacyAreaWriteWindow() {
        WithModifiableRanges([this] {
            for (size_t i = 0; i < kRanges.size(); ++i) WriteMsr(kRanges[i], saved_[i]);
        });
    }
    LegacyAreaWriteWindow(const LegacyAreaWriteWindow&) = delete;
    LegacyAreaWriteWindow& operator=(const LegacyAreaWriteWindow&) = delete;

private:
    static constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
    static constexpr uint64_t kFixedRangeDramBits = 1u << 18 | 1u << 19;  // enable, and allow their modification
    static constexpr std::array<uint32_t, 4> kRanges = {0x26E, 0x26F, 0x26C, 0x26D};  // 0xE0000 to 0xFFFFF
    static constexpr uint64_t kReadWriteDram = 0x1818181818181818;

    template <typename Change>
    static void WithModifiableRanges(Change change) {
        const uint64_t configuration = ReadMsr(kSystemConfigurationMsr);
        WriteMsr(kSystemConfigurationMsr, configuration | kFixedRangeDramBits);
        change();
        WriteMsr(kSystemConfigurationMsr, configuration);
    }

    std::array<uint64_t, kRanges.size()> saved_{};
};

const void* FindRootPointer() {
    if (const void* table = FindConfigurationTable(EFI_ACPI_20_TABLE_GUID)) return table;
    return FindConfigurationTable(ACPI_10_TABLE_GUID);
}

bool CompatibilityModuleOn() {
    const Result<SetupVariable> setup = ReadVariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    return setup && setup->csmMode == CsmMode::Enabled;
}

}  // namespace

EFI_STATUS CopyTablesToLegacyArea() {
    const void* rootPointer = FindRootPointer();
    if (rootPointer == nullptr) return EFI_NOT_FOUND;
    auto* copies = LocateProtocol<LegacyTableCopyProtocol>();
    if (copies == nullptr) return EFI_SUCCESS;
    if (ReadVariable(kLegacyCopyExitFlagName, LegacyTableCopyProtocol::kGuid)) return EFI_SUCCESS;

    void* copy = nullptr;
    if (!EFI_ERROR(copies->PlaceCopy(rootPointer, kTableAlignment, kRootPointerLength, &copy)))
        rootPointerCopy = {copy, kRootPointerLength};
    copies->PlaceCopy(kCopiesMarker, kTableAlignment, sizeof kCopiesMarker, &copy);
    if (const void* smbios = FindConfigurationTable(SMBIOS_TABLE_GUID))
        copies->PlaceCopy(smbios, kTableAlignment, kSmbiosEntryPointLength, &copy);
    return EFI_SUCCESS;
}

void ClearLegacyTableCopy() {
    if (rootPointerCopy.address == nullptr || !CompatibilityModuleOn()) return;
    const LegacyAreaWriteWindow window;
    std::memset(rootPointerCopy.address, 0, rootPointerCopy.size);
}

void RetryLegacyGroup() {
    EFI_LEGACY_BIOS_PROTOCOL* bios = LocateLegacyBios();
    uint16_t hddCount = 0, bbsCount = 0;
    HDD_INFO* hdds = nullptr;
    BBS_TABLE* bbs = nullptr;
    if (bios == nullptr || EFI_ERROR(bios->GetBbsInfo(bios, &hddCount, &hdds, &bbsCount, &bbs))) return;
    const Result<uint16_t> current = ReadVariableAs<uint16_t>(u"BootCurrent", EFI_GLOBAL_VARIABLE_GUID);
    const BootOptionRecord* option = current ? FindBootOptionRecord(*current) : nullptr;
    if (option == nullptr || !option->IsBbs()) return;
    for (size_t retry = 1; retry < option->bbsDevices.size(); ++retry)
        bios->LegacyBoot(bios, option->devicePath.Get(), 0, nullptr);
}

}  // namespace foyer
