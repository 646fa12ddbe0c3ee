// Stand-ins for functions that are called but not yet written. Whoever writes one deletes it here.
#include "boot/ports.h"
#include "engine/forms/ports.h"
#include "engine/ports.h"
#include "gui/ports.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/ports.h"
#include "update/net/pppoe_link.h"

namespace foyer {

// The internet update.

[[gnu::weak]] Result<std::unique_ptr<PppoeLink>> OpenPppoeLink(std::u16string_view, std::u16string_view) {
    return Error(EFI_UNSUPPORTED);
}

}  // namespace foyer
