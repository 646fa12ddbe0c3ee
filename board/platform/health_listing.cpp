#include "board/platform/health_listing.h"

#include "base/event.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "board/forms/board_settings.h"
#include "uefi/driver_model.h"

namespace foyer::board {
namespace {

Event driverArrivals;

void PublishDriverCount() {
    const RowCount rows = {static_cast<uint16_t>(LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid).size())};
    WriteVariable(kDriverHealthCountName, kDriverHealthCountGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(rows));
}

}  // namespace

EFI_STATUS InstallHealthListing() {
    Result<Event> arrivals = Event::OnProtocol(EFI_DRIVER_HEALTH_PROTOCOL::kGuid, PublishDriverCount);
    if (!arrivals) return arrivals.Status();
    driverArrivals = *std::move(arrivals);
    PublishDriverCount();
    return EFI_SUCCESS;
}

}  // namespace foyer::board
