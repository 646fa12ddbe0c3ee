#include "boot/post/failure_boxes.h"

#include "base/scope_exit.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/post_manager.h"
#include "engine/console/shadow_screen.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "generated/strings.h"

namespace foyer {
namespace {

constexpr uint32_t kWhiteOnRedStyle = 5;

void ShowSecureBootViolation() {
    const uint16_t button = str::kOk;
    uint8_t result = 0;
    PostManager().PostMessageBoxEx(OwnString(str::kSecureBootViolation).c_str(),
                                   OwnString(str::kSecureBootViolationText).c_str(), nullptr, kWhiteOnRedStyle,
                                   BoxType::Custom, &button, 1, nullptr, 0, &result, nullptr);
}

}  // namespace

void ShowLoadFailure(EFI_STATUS status) {
    if (status != EFI_SECURITY_VIOLATION && status != EFI_ACCESS_DENIED) return;
    const ScopedValue state(Post().state, PostState::GraphicalSetup);
    ShowSecureBootViolation();
    MarkLogoNotDisplayed();
}

void ShowLegacyBootFailure(EFI_STATUS status) {
    if (status != EFI_SECURITY_VIOLATION) return;
    SelectTextMode();
    ClearTextScreen();
    ShowSecureBootViolation();
}

}  // namespace foyer
