// QEMU's USB tablet, for which OVMF has no driver.
#pragma once

#include <cstdint>

#include "uefi/usb_io.h"

namespace foyer::board {

struct [[gnu::packed]] TabletReport {
    static constexpr int kAxisRange = 0x8000;
    static constexpr uint8_t kLeft = 1;
    static constexpr uint8_t kRight = 2;
    static constexpr uint8_t kMiddle = 4;

    uint8_t buttons;
    uint16_t x;
    uint16_t y;
    int8_t wheel;  // notches away from the user
};
static_assert(sizeof(TabletReport) == 6);

class UsbTablet {
public:
    using Listener = void (*)(const TabletReport&);

    // The listener runs at TPL_NOTIFY at most. Without a tablet it never does.
    void Start(Listener listener);
    void Stop();

private:
    static EFI_STATUS EFIAPI OnTransfer(void* data, size_t length, void* context, uint32_t result);

    EFI_HANDLE device_ = nullptr;
    uint8_t endpoint_ = 0;
    Listener listener_ = nullptr;
};

}  // namespace foyer::board
