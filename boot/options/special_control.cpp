#include "boot/options/special_control.h"

#include "base/firmware.h"
#include "boot/options/launch.h"
#include "boot/options/special_items.h"
#include "boot/ports.h"
#include "boot/post/text_boxes.h"
#include "engine/console/shadow_screen.h"
#include "engine/ports.h"
#include "engine/post_state.h"
#include "engine/variables/save.h"
#include "generated/strings.h"
#include "uefi/console.h"

namespace foyer {
namespace {

// What is started would not see changes that wait for a reset, so with those the user is offered that instead.
bool MayLaunch() {
    if (!ResetPending()) return !Post().stayInSetup;
    SetTextSetupExit(SaveAndReset());
    return false;
}

void HandConsoleOver() {
    RedrawTextSetup();
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = SystemTable().ConOut;
    if (console == nullptr) return;
    console->Reset(console, false);
    console->SetAttribute(console, EFI_WHITE);
    console->ClearScreen(console);
}

void BootEntryNow(size_t index) {
    if (!MayLaunch()) return;
    HandConsoleOver();
    BootEntryByIndex(index, EntryOrder::BootOrder);
    SelectTextScreenLayout();
}

void BootProgram(const SpecialControlRecord& record) {
    if (!MayLaunch()) return;
    auto screen = SaveTextScreen();
    HandConsoleOver();
    const bool started = BootSpecialProgram(record);
    SelectTextScreenLayout();
    if (started) return;

    RestoreTextScreen(std::move(screen));
    uint8_t answer = 0;
    TextMessageBox(OwnString(str::kWarning).c_str(), OwnString(str::kShellBlockedBySecureBoot).c_str(), BoxType::Ok,
                   &answer);
}

}  // namespace

bool HandleSpecialControl(ControlRecord& control) {
    const ConditionValue condition = GetConditionValue(control);
    if (!condition.IsSpecial()) return false;
    const SpecialControlRecord& record = *condition.record;

    if (!record.typedItem) {
        if (!record.bootsVolumeFile && !record.bootsFilePath) return false;
        BootProgram(record);
    } else if (record.kind == SpecialKind::BootEntry) {
        BootEntryNow(condition.value);
    } else if (record.kind == SpecialKind::QuickAction) {
        RunQuickAction(static_cast<QuickAction>(condition.value));
    } else {
        PrepareSpecialDestination(control, condition);
        return false;
    }
    return true;
}

}  // namespace foyer
