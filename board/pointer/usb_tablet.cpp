#include "board/pointer/usb_tablet.h"

#include <utility>

#include "base/bytes.h"
#include "base/protocol.h"

namespace foyer::board {
namespace {

constexpr uint16_t kQemuVendor = 0x0627;
constexpr uint8_t kHumanInterfaceClass = 3;
constexpr uint8_t kNoBootInterface = 0;  // keyboards and mice have one
constexpr size_t kPollIntervalMs = 8;

bool IsTablet(EFI_USB_IO_PROTOCOL& usb) {
    EFI_USB_DEVICE_DESCRIPTOR device;
    EFI_USB_INTERFACE_DESCRIPTOR interface;
    return !EFI_ERROR(usb.UsbGetDeviceDescriptor(&usb, &device)) && device.IdVendor == kQemuVendor &&
           !EFI_ERROR(usb.UsbGetInterfaceDescriptor(&usb, &interface)) &&
           interface.InterfaceClass == kHumanInterfaceClass && interface.InterfaceSubClass == kNoBootInterface;
}

}  // namespace

void UsbTablet::Start(Listener listener) {
    listener_ = listener;
    if (device_) return;
    for (EFI_HANDLE handle : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
        auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
        EFI_USB_ENDPOINT_DESCRIPTOR endpoint;
        if (!IsTablet(*usb) || EFI_ERROR(usb->UsbGetEndpointDescriptor(usb, 0, &endpoint))) continue;
        if (EFI_ERROR(usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, /*IsNewTransfer=*/true,
                                                     kPollIntervalMs, sizeof(TabletReport), OnTransfer, this))) {
            continue;
        }
        device_ = handle;
        endpoint_ = endpoint.EndpointAddress;
        return;
    }
}

void UsbTablet::Stop() {
    if (!device_) return;
    // Looked up again, since the tablet may have been pulled out.
    if (auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(std::exchange(device_, nullptr))) {
        usb->UsbAsyncInterruptTransfer(usb, endpoint_, /*IsNewTransfer=*/false, 0, 0, nullptr, nullptr);
    }
}

EFI_STATUS EFIAPI UsbTablet::OnTransfer(void* data, size_t length, void* context, uint32_t result) {
    if (result != 0) return EFI_DEVICE_ERROR;
    if (const auto report = LoadAt<TabletReport>({static_cast<const uint8_t*>(data), length})) {
        static_cast<UsbTablet*>(context)->listener_(*report);
    }
    return EFI_SUCCESS;
}

}  // namespace foyer::board
