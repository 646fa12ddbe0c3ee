#include "engine/forms/limits.h"

#include "base/protocol.h"
#include "foyer/post_manager.h"
#include "uefi/console.h"

namespace foyer {
namespace {

constexpr size_t kMaxVariables = 299;
constexpr size_t kMaxControlsOfPage = 0xFFFD;
constexpr size_t kErrorBoxSeconds = 20;

void ShowUnrecoverableError(const char16_t* text) {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    EFI_EVENT timer = nullptr;
    if (postManager && !EFI_ERROR(postManager->PostInfoBox(u" Unrecoverable Error", text, kErrorBoxSeconds, &timer))) {
        return;
    }
    if (auto* console = SystemTable().ConOut) console->OutputString(console, text);
}

}  // namespace

void CheckVariableLimit(size_t variableCount) {
    if (variableCount > kMaxVariables) ShowUnrecoverableError(u"Reached QSE Maximum supported variables");
}

void CheckControlLimit(size_t controlsOfPage) {
    if (controlsOfPage > kMaxControlsOfPage) ShowUnrecoverableError(u"Reached QSE Maximum supported Controls");
}

}  // namespace foyer
