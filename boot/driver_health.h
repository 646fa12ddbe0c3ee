// The drivers that report on their health, and their controllers, as setup lists them.
#pragma once

#include <optional>
#include <string>

#include "base/device_path.h"
#include "engine/forms/records.h"
#include "uefi/driver_model.h"

namespace foyer {

std::optional<std::u16string> DriverHealthDriverLine(size_t driver);

// Makes it the current driver, whose controllers the next two number.
EFI_STATUS RefreshDriverHealthCount(size_t driver);
std::optional<std::u16string> DriverHealthControllerLine(size_t controller);
// May send the entry on to the driver's own form: its destination is then that form.
void ProcessDriverHealthEntry(ControlRecord& control, size_t controller);

// The short form in which the list names a driver that has no name of its own, as "PCI(1F|2)\ATA(Pri,Ma)\".
// It needs no help from the firmware, and stops at 511 characters.
std::u16string DevicePathToText(const DevicePath& path);

// A driver's list of messages, in a box.
void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages);

}  // namespace foyer
