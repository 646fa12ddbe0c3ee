// Starts the driver as its own image does, opens all of the platform's forms, and saves with one change: the boot
// timeout is a second longer.
#include "base/text.h"
#include "board/log.h"
#include "driver/entry.h"
#include "engine/console/graphics_screen.h"
#include "engine/hii/font.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/variables/save.h"
#include "engine/variables/user_defaults.h"
#include "generated/strings.h"

using namespace foyer;
using board::Log;

// Takes the engine through its start-up in order (entry set-up, language list, forms and values),
// then saves the user defaults once and all settings twice. A failure in the set-up or in loading
// the forms ends the probe with that status, while the statuses of the saves are only logged.
extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    RETURN_IF_ERROR(SetupEngineEntry(image, system));
    const std::u16string text = OwnString(str::kExitWithoutSaving);
    const auto picture = RenderStringImage(text, 0xFFFFFF, 0, GetGopResolution().value_or(Resolution{}).width);
    Log("probe: text '%s', %zu columns, %zu pixels", Narrow(text).c_str(),
        GetStringDisplayWidth(text) / kWidthUnitsPerColumn, picture ? picture->width : 0);

    LoadLanguageList();
    RETURN_IF_ERROR(LoadFormsAndValues());
    Log("probe: user defaults saved with status %zx", SaveUserDefaults());

    // Read before the first write, because both writes below build on it: a stored 3 becomes 4
    // each time. The sum is an int, so it is cast back to the variable's two bytes.
    const auto timeout = ReadCachedValue<uint16_t>(var::kBootTimeout);
    WriteVariableCache(var::kBootTimeout, 0, AsBytes(static_cast<uint16_t>(timeout + 1)));
    Log("probe: timeout %u, saved with status %zx", timeout, SaveAllSettings());

    // The change is written again after the defaults are loaded, still from the timeout read
    // above, whatever the default is.
    LoadDefaultValues(StandardDefaults());
    WriteVariableCache(var::kBootTimeout, 0, AsBytes(static_cast<uint16_t>(timeout + 1)));
    Log("probe: defaults saved with status %zx", SaveAllSettings());
    return EFI_SUCCESS;
}
