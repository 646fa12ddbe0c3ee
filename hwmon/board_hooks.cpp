#include "hwmon/board_hooks.h"

#include <algorithm>
#include <array>

#include "base/buffer.h"
#include "base/firmware.h"
#include "base/firmware_volume.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "boot/post/post_graphics.h"
#include "engine/forms/tables.h"
#include "engine/variables/cache.h"
#include "foyer/ahci_bus.h"
#include "foyer/board_item_control.h"
#include "foyer/hwmon_chip.h"
#include "foyer/logo.h"
#include "hwmon/board_info.h"

namespace foyer {
namespace {

constexpr uint16_t kExtendedCmosIndex = 0x72;
constexpr uint16_t kExtendedCmosData = 0x73;
constexpr uint8_t kSetupFlagsRegister = 0x84;
constexpr uint8_t kSetupRanBit = 1u << 1;

constexpr size_t kBlankLineLength = 50;
// A BMP file's own header and its information header; what follows is the palette and the pixels.
constexpr size_t kBmpHeaderSize = 54;

bool KeepsSetupHint() {
    const Result<BoardItemControl> control =
        ReadVariableAs<BoardItemControl>(kBoardItemControlName, kBoardItemControlGuid);
    return !control || control->keepSetupHint != 0;
}

bool KeepsSettings(const AhciDeviceRecord& device) {
    return device.portMultiplier != kNoPortMultiplier && (device.deviceFlags & kDeviceIsAta) != 0 &&
           (device.sataFeatures & kSettingsPreservationSupported) != 0 &&
           (device.sataFeatures & kSettingsPreservationOff) == 0;
}

constexpr char16_t kAmdSetupName[] = u"AmdSetup";
constexpr EFI_GUID kAmdSetupGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;
constexpr size_t kAmdSetupLimit = 1553;
constexpr uint32_t kCopiedFamilies[] = {kSecondGenerationFamily, kThirdGenerationFamily, kFifthGenerationFamily};

struct AmdSetupCopies {
    Buffer read;
    std::array<Buffer, std::size(kCopiedFamilies)> copied;
};

AmdSetupCopies& Copies() {
    static AmdSetupCopies copies;
    return copies;
}

size_t CopyIndex(uint32_t family) {
    return static_cast<size_t>(std::ranges::find(kCopiedFamilies, family) - std::begin(kCopiedFamilies));
}

}  // namespace

void ClearLogoTextLine() {
    if (KeepsSetupHint() || IsLargeScreen()) return;
    DrawLogoTextLine(std::u16string(kBlankLineLength, u' '), kHintLinePosition, kHintLineColour, 0);
}

void LargeScreenLogoHook() {
    if (!IsLargeScreen() || KeepsSetupHint()) return;
    Result<Buffer> hint = ReadFvRawSection(kLargeScreenHintFile);
    if (!hint || hint->size() <= kBmpHeaderSize) return;
    // The same picture in black covers exactly what the hint drew.
    std::fill(hint->data() + kBmpHeaderSize, hint->data() + hint->size(), uint8_t{0});
    (void)DrawPostImage(*hint, {Placement::BottomCentre}, ImageFit::ChangeMode);
}

void SataSettingsPreservationOffHook() {
    constexpr size_t kLinkOffset = offsetof(AhciDeviceRecord, link);
    for (const EFI_HANDLE handle : LocateHandles(AhciBusProtocol::kGuid)) {
        auto* bus = HandleProtocol<AhciBusProtocol>(handle);
        if (!bus || !bus->NonDataCommand) continue;
        for (AhciListLink* link = bus->devices.next; link && link != &bus->devices; link = link->next) {
            auto* device = reinterpret_cast<AhciDeviceRecord*>(reinterpret_cast<uint8_t*>(link) - kLinkOffset);
            if (!KeepsSettings(*device)) continue;
            AtaCommandBlock command{
                .features = kDisableSataFeature, .sectorCount = kSettingsPreservationFeature, .command = kSetFeatures};
            bus->NonDataCommand(bus, device, &command);
        }
    }
}

void ReadAmdSetupHook() {
    if (!IsDesktopProcessorOf(kFifthGenerationFamily)) return;
    Result<Buffer> data = ReadVariable(kAmdSetupName, kAmdSetupGuid);
    if (!data || data->size() > kAmdSetupLimit) return;
    Copies().read = std::move(*data);
}

template <uint32_t Family>
void CopyAmdSetupHook() {
    if (!IsDesktopProcessorOf(Family)) return;
    const auto& variables = Tables().variables;
    for (size_t number = 0; number < variables.size(); ++number) {
        if (variables[number].guid != kAmdSetupGuid) continue;
        Copies().copied[CopyIndex(Family)] = GetCachedVariableCopy(static_cast<VariableNumber>(number));
    }
}

template void CopyAmdSetupHook<kSecondGenerationFamily>();
template void CopyAmdSetupHook<kThirdGenerationFamily>();
template void CopyAmdSetupHook<kFifthGenerationFamily>();

void ResetRequestHook() {
    auto* request = LocateProtocol<ResetRequestProtocol>();
    if (!request || request->pending == 0) return;
    request->pending = 0;
    RuntimeServices().ResetSystem(static_cast<EFI_RESET_TYPE>(request->resetType), EFI_SUCCESS, 0, nullptr);
    HaltMachine();
}

void ClearCmosFlagHook() {
    WritePort<uint8_t>(kExtendedCmosIndex, kSetupFlagsRegister);
    const auto flags = ReadPort<uint8_t>(kExtendedCmosData);
    WritePort<uint8_t>(kExtendedCmosData, flags & ~kSetupRanBit);
}

}  // namespace foyer
