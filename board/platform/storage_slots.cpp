#include "board/platform/storage_slots.h"

#include "base/protocol.h"
#include "board/options.h"
#include "foyer/readout_protocols.h"

namespace foyer::board {
namespace {

constexpr uint8_t kBridgeAtOneTwo = 6;

StorageSlotRecord record;
StorageSlotInfoProtocol slots = {.reserved = {}, .slots = &record};

}  // namespace

EFI_STATUS InstallStorageSlots() {
    record.secondControllerBridge = static_cast<uint8_t>(NumberOption("storage-slot").value_or(kBridgeAtOneTwo));
    return InstallProtocol(slots);
}

}  // namespace foyer::board
