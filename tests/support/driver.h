// The real driver, started from its built volume, on the virtual board, on the in-memory firmware.
//
//     TEST_F(DriverTest, ShowsTheLogo) {
//         PutVariable(...);                     // what is stored at power-on
//         StartDriver("without=pointer");       // the board's command line
//         ...
//     }
#pragma once

#include <string_view>

#include "tests/firmware/firmware.h"

namespace foyer::test {

// Installs the board's components and the driver's volume, and makes ImageHandle() the loaded driver with its strings.
// For tests that change the machine before the driver's entry runs.
void LoadDriver(std::string_view boardOptions = {});

// Runs the loaded driver's entry.
EFI_STATUS RunDriverEntry();

// Both. A failure ends the test.
void StartDriver(std::string_view boardOptions = {});

// What entering setup does to the engine, without any screen: builds the form tables from the form sets that have been
// published, loads the defaults and the current values, and tells the drivers.
void OpenForms();

using DriverTest = FirmwareTest;

inline constexpr EFI_GUID kDriverFileGuid = "7F0E4B1D-6A52-4C83-B9D7-3E15A8C2F604"_guid;

}  // namespace foyer::test
