// The board's SATA controllers, and the connectors that their channels lead to. Both the boot options' names and the
// setup's list of drives go by them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "base/hardware.h"
#include "uefi/device_path.h"

namespace foyer {

// Connectors go by the number printed on the board, from 1. The seventh is the M.2 socket.
using SataConnector = uint8_t;
inline constexpr SataConnector kM2Connector = 7;

// By the controller's channel: the chipset's own SATA function, and the processor's SATA controller.
inline constexpr SataConnector kChipsetConnectors[] = {1, 2, 5, 6, 3, 4, 7, 8};
inline constexpr SataConnector kProcessorConnectors[] = {5, 6, 5, 6, 5, 6, 1, 1};

// Nothing for a channel that the table does not reach.
inline std::optional<SataConnector> ConnectorOfChannel(std::span<const SataConnector> connectors, size_t channel) {
    return channel < connectors.size() ? std::optional(connectors[channel]) : std::nullopt;
}

// The M.2 socket shares a channel of the processor's controller with a SATA connector. It has the channel while the
// processor generation's own pin register and the common one both read low.
inline constexpr uint64_t kCommonM2PinRegister = 0xFED816D2;
inline bool IsM2PinLow(uint64_t pinRegister) {
    constexpr uint8_t kPinHighBits = 0x81;
    return (ReadMmio<uint8_t>(pinRegister) & kPinHighBits) == 0;
}

// PCI ids as configuration offset 0 holds them: the device id in the high half, the vendor's in the low. The boot
// options are named by the chipset's first revisions; the hardware monitor's list of drives knows one more.
inline constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
inline constexpr uint32_t kMonitoredChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                                        0x43B81022, 0x43BD1022, 0x43C81022};
inline constexpr uint8_t kChipsetSataDevice = 0;
inline constexpr uint8_t kChipsetSataFunction = 1;

// The chipset's own SATA function is function 1 of device 0 on the chipset's bus, with one of the chipset's ids.
inline bool IsChipsetSata(const PCI_DEVICE_PATH& location, uint32_t id,
                          std::span<const uint32_t> ids = kChipsetSataIds) {
    return location.Device == kChipsetSataDevice && location.Function == kChipsetSataFunction &&
           std::ranges::count(ids, id) != 0;
}

}  // namespace foyer
