// The drivers that report on their health, and their controllers, as setup lists them.
#pragma once

#include <optional>
#include <string>

#include "engine/forms/records.h"
#include "uefi/driver_model.h"

namespace foyer {

std::optional<std::u16string> DriverHealthDriverLine(size_t driver);

// Makes it the current driver, whose controllers the next two number.
EFI_STATUS RefreshDriverHealthCount(size_t driver);
std::optional<std::u16string> DriverHealthControllerLine(size_t controller);
void ProcessDriverHealthEntry(const ControlRecord& control, size_t controller);

// A driver's list of messages, in a box.
void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages);

}  // namespace foyer
