// Small things that many pages ask for.
#pragma once

#include <optional>
#include <string_view>

#include "engine/variables/storage.h"
#include "foyer/board_item_control.h"
#include "foyer/setup_variable.h"
#include "hwmon/board_info.h"  // the running release, which several pages show
#include "uefi/hii_types.h"

namespace foyer {

class ModelNode;

// The form tables' variable of that name and GUID.
std::optional<VariableNumber> FindVariableByName(std::u16string_view name, const EFI_GUID& vendor);

// "Setup" with the user's edits. What the board's variable lacks reads as zero.
SetupVariable CachedSetupVariable();
bool PageTransitionEnabled();

// The integrator's switches as they were when setup was entered; all off without the variable.
const BoardItemControl& BoardItems();
// The board's logo at the top left of a page, which the integrator may switch off.
void RemoveLogoIfHidden(ModelNode& logo);

// While the user works the pointer, slow readings wait.
bool PointerIsBusy();

}  // namespace foyer
