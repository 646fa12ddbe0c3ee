// An in-memory UEFI for native tests. Derive a fixture from FirmwareTest, and base/firmware.h leads here.
//
//     TEST_F(Popup, EscapeCancels) {
//         Guest guest([&] { answer = AskYesNo(u"Save?"); });  // runs until it waits for input
//         EXPECT_TRUE(ScreenShows(u"Save?"));
//         guest.Press(Scan(SCAN_ESC));
//         EXPECT_EQ(guest.State(), GuestState::Returned);
//     }
//
// Calls that the standard forbids (a wrong TPL, freeing what is not pool memory) end the test with a stack trace.
#pragma once

#include <gtest/gtest.h>

#include "base/firmware.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/drive.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/graphics.h"
#include "tests/firmware/guest.h"
#include "tests/firmware/hii.h"
#include "tests/firmware/images.h"
#include "tests/firmware/keyboard.h"
#include "tests/firmware/machine.h"
#include "tests/firmware/text_screen.h"
#include "tests/firmware/variables.h"
#include "tests/firmware/volumes.h"

namespace foyer::test {

class FirmwareTest : public testing::Test {
protected:
    FirmwareTest() { PowerOn(); }
};

// Runs one boot in a copy of this process, and keeps only the non-volatile variables that it leaves. Each boot thus
// finds the driver as fresh as it is here. Expectations that fail inside fail the test.
void RunBoot(const std::function<void()>& boot);

// Memory that a boot in a copy of this process writes and the test reads afterwards. It lasts as long as the process.
void* MapSharedWithBoots(size_t size);
template <typename T>
T& SharedWithBoots() {
    static_assert(std::is_trivially_copyable_v<T>, "a boot's copy of the process writes it byte for byte");
    return *new (MapSharedWithBoots(sizeof(T))) T{};
}

}  // namespace foyer::test
