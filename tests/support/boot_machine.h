// A machine with boot options whose loaders note that they ran.
#pragma once

#include <gmock/gmock.h>

#include "base/event.h"
#include "tests/support/driver.h"

namespace foyer::test {

std::vector<uint8_t> LoadOptionBytes(std::u16string_view description, const DevicePath& path, uint32_t attributes);
void PutBootOrder(const std::vector<uint16_t>& order);
std::vector<uint16_t> StoredBootOrder();

class BootMachineTest : public DriverTest {
protected:
    enum class Loader { Fails, Returns, Boots };

    // Stores Boot####, named "Option <number>". Its loader adds "boot <BootCurrent>" to `events`.
    void AddOption(uint16_t number, Loader loader, bool active = true);
    std::vector<uint8_t> MakeLoader(Loader loader);

    // Starts the driver on a board without a pointer, where setup ends at once and adds "setup" to `events`.
    void Start(const std::string& boardOptions = {});

    // Runs the board's boot manager. A loader that boots halts the guest.
    Guest& HandOver();
    // Both in one guest, for a driver that waits for the user while it starts: at a password prompt.
    Guest& StartAndHandOver(const std::string& boardOptions);

    std::vector<std::string> events;
    std::optional<EFI_STATUS> handshakeStatus;
    Drive& disk = AddUsbDrive();

private:
    Event setupEnded_;
    std::optional<Guest> guest_;
};

}  // namespace foyer::test
