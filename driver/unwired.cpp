// Stand-ins for functions that are called but not yet written. Whoever writes one deletes it here.
#include "boot/ports.h"
#include "engine/forms/ports.h"
#include "engine/ports.h"
#include "gui/ports.h"
#include "setupui/overlay.h"
#include "setupui/pages/fan_control_page.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/ports.h"
#include "update/net/pppoe_link.h"

namespace foyer {

// The on-screen keyboard.

[[gnu::weak]] void ShowOverlayForEdit(OverlayInputMode) {}
[[gnu::weak]] void HideOverlay() {}

// Dialogs and pages of the graphical setup.

[[gnu::weak]] void PlaceOverlay(bool) {}
[[gnu::weak]] void DismissOverlay() {}

// The internet update.

[[gnu::weak]] Result<std::unique_ptr<PppoeLink>> OpenPppoeLink(std::u16string_view, std::u16string_view) {
    return Error(EFI_UNSUPPORTED);
}

}  // namespace foyer
