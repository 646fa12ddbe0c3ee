// The in-memory machine as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "uefi/types.h"

namespace foyer::test {

// Builds the firmware and binds base/firmware.h to it; later calls do nothing. It starts with a keyboard, a text and
// a graphics screen, the HII protocols and a loaded image, and without variables, volumes or drives.
void PowerOn();

// Uninstalls every instance, as on a platform that lacks the protocol.
void RemoveProtocol(const EFI_GUID& guid);

// Of all handles together. With OpenEventCount and PoolBlockCount it shows that something cleaned up after itself.
size_t InstalledProtocolCount();
size_t OpenEventCount();
size_t PoolBlockCount();

// What the board has written to the emulator's debug port.
const std::string& DebugLog();

// The chipset's reset control register, port 0xCF9: what it reads as (0 unless set here), and what was written to it
// last. A write that asks for a reset resets the guest.
void SetResetControl(uint8_t value);
std::optional<uint8_t> ResetControlWritten();

}  // namespace foyer::test
