// The questions and messages of the engine's saving and loading, in the boxes of whichever setup has the screen.
#include "boot/post/post_manager.h"
#include "boot/post/text_boxes.h"
#include "engine/format.h"
#include "engine/ports.h"
#include "engine/post_state.h"
#include "engine/variables/save.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// True when the user chose the first button.
bool ShowBox(const std::u16string& title, const std::u16string& text, BoxType type) {
    constexpr uint8_t kFirstButton = 0;
    uint8_t button = UINT8_MAX;
    const EFI_STATUS status = Post().state == PostState::GraphicalSetup
                                  ? PostManager().PostMessageBox(title.c_str(), text.c_str(), type, &button)
                                  : TextMessageBox(title.c_str(), text.c_str(), type, &button);
    return !EFI_ERROR(status) && button == kFirstButton;
}

}  // namespace

bool ConfirmWithUser(const Confirmation& confirmation) {
    return ShowBox(OwnString(confirmation.title), OwnString(confirmation.text), BoxType::YesNo);
}

void ReportSaveFailure(EFI_STATUS status) {
    ShowBox(OwnString(str::kSaveFailedTitle), Format(OwnString(str::kSaveFailedText), status), BoxType::Ok);
}

}  // namespace foyer
