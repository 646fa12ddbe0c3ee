#include "boot/post/console_ready.h"

#include "base/event.h"
#include "base/firmware.h"
#include "foyer/board_protocols.h"
#include "uefi/console.h"

namespace foyer {
namespace {

Event inputArrival;

void SignalConsoleReady() {
    SignalEventGroup(kConsoleReadyGroup);
}

}  // namespace

void AnnounceConsoleReady() {
    if (SystemTable().ConIn != nullptr) return SignalConsoleReady();
    if (inputArrival) return;
    if (Result<Event> event = Event::OnProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, SignalConsoleReady))
        inputArrival = *std::move(event);
}

}  // namespace foyer
