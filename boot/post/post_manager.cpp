#include "boot/post/post_manager.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/text.h"
#include "boot/flow/handshake.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/post_graphics.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/progress_bar.h"
#include "boot/post/text_boxes.h"
#include "engine/console/post_window.h"
#include "engine/post_state.h"

namespace foyer {
namespace {

using Override = PostManagerOverrideProtocol;

// A service that needs the console, and that the override answers when there is one.
template <auto kOverridden, auto kOwn, typename... Arguments>
EFI_STATUS EFIAPI BoxService(Arguments... arguments) {
    if (!SystemTable().ConOut) return EFI_NOT_READY;
    const Override* provider = ConnectPostManagerOverride();
    return provider ? (provider->*kOverridden)(arguments...) : kOwn(arguments...);
}

EFI_STATUS EFIAPI Handshake() {
    return BootFlowHandshake();
}

EFI_STATUS CheckPostText() {
    if (!Post().postServicesEnabled) return EFI_UNSUPPORTED;
    return SystemTable().ConOut ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI WritePostMessage(const char16_t* text) {
    RETURN_IF_ERROR(CheckPostText());
    PrintPostMessageText(TextOrEmpty(text), PostTextFlow::Window);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WritePostText(const char16_t* text, PostTextMode mode) {
    RETURN_IF_ERROR(CheckPostText());
    if (mode != PostTextMode::FullWidth) return EFI_UNSUPPORTED;
    PrintPostMessageText(TextOrEmpty(text), PostTextFlow::FullWidth);
    return EFI_SUCCESS;
}

// The override has no service for a line over the logo, so that is always drawn here.
EFI_STATUS EFIAPI DrawTextLine(const char16_t* text, ptrdiff_t x, ptrdiff_t y, Placement placement, uint32_t foreground,
                               uint32_t background) {
    return DrawLogoTextLine(std::u16string(TextOrEmpty(text)), {placement, x, y}, foreground, background);
}

// A box at power-on leaves its frame behind, and the console cells cannot bring back the text screen's picture: the
// screen is put back after every box that waits for the user, whenever the text screen shows.
template <auto kBox, typename = decltype(kBox)>
struct OverTextScreen;

template <auto kBox, typename... Arguments>
struct OverTextScreen<kBox, EFI_STATUS (*)(Arguments...)> {
    static EFI_STATUS Run(Arguments... arguments) {
        if (!OnTextPostScreen()) return kBox(arguments...);
        const std::optional<Picture> pixels = CaptureScreen();
        std::unique_ptr<ShadowScreen> text = SaveTextScreen();
        const EFI_STATUS status = kBox(arguments...);
        if (OnTextPostScreen()) {
            RestoreTextScreen(std::move(text));
            if (pixels) DrawGlyphImage(*pixels, {Placement::TopLeft});
        }
        return status;
    }
};

EFI_STATUS EFIAPI LeaveQuietBootScreen() {
    if (!Post().postServicesEnabled || !Post().logoDisplayed || !LocateConsoleGraphicsOutput()) return EFI_UNSUPPORTED;
    DismissLogo();
    ShowTextPostScreen();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPostCursor(size_t column, size_t row) {
    if (column >= ConsoleSize().columns || row >= ConsoleSize().rows) return EFI_UNSUPPORTED;
    PostMessageCursor().column = column;
    PostMessageCursor().row = row;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostCursor(size_t* column, size_t* row) {
    if (!column || !row) return EFI_INVALID_PARAMETER;
    *column = std::min(PostMessageCursor().column, ConsoleSize().columns - 1);
    *row = std::min(PostMessageCursor().row, ConsoleSize().rows - 1);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI StartBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
    if (const Override* provider = ConnectPostManagerOverride()) {
        return provider->StartProgressBar(x, y, width, height, steps);
    }
    return StartProgressBar({x, y, width, height}, steps);
}

EFI_STATUS EFIAPI StepBar() {
    const Override* provider = ConnectPostManagerOverride();
    return provider ? provider->StepProgressBar() : StepProgressBar();
}

uint32_t EFIAPI GetPostState() {
    return static_cast<uint32_t>(Post().state);
}

EFI_STATUS EFIAPI SetPostAttribute(uint8_t attribute) {
    PostMessageCursor().attribute = attribute;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostAttribute(uint8_t* attribute) {
    // A caller without a place for the answer is refused rather than written through.
    if (!attribute) return EFI_INVALID_PARAMETER;
    *attribute = PostMessageCursor().attribute;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PostMenu(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                           uint16_t itemCount, uint16_t* selected) {
    if (Post().state < PostState::OptionsKnown) return EFI_NOT_READY;
    return BoxService<&Override::PostMenu, OverTextScreen<TextPostMenu>::Run>(strings, titleToken, helpToken, items,
                                                                              itemCount, selected);
}

EFI_STATUS EFIAPI InvalidateLogo() {
    MarkLogoNotDisplayed();
    return EFI_SUCCESS;
}

}  // namespace

PostManagerProtocol& PostManager() {
    static PostManagerProtocol protocol = {
        .BootFlowHandshake = Handshake,
        .WritePostMessage = WritePostMessage,
        .WritePostText = WritePostText,
        .DrawLogoTextLine = DrawTextLine,
        .PostMessageBox = BoxService<&Override::PostMessageBox, OverTextScreen<TextMessageBox>::Run>,
        .LeaveQuietBootScreen = LeaveQuietBootScreen,
        .SetPostCursor = SetPostCursor,
        .GetPostCursor = GetPostCursor,
        .StartProgressBar = StartBar,
        .StepProgressBar = StepBar,
        .GetPostState = GetPostState,
        .PostInfoBox = BoxService<&Override::PostInfoBox, TextInfoBox>,
        .SetPostAttribute = SetPostAttribute,
        .PostMenu = PostMenu,
        .PostMessageBoxEx = BoxService<&Override::PostMessageBoxEx, OverTextScreen<TextMessageBoxEx>::Run>,
        .PostProgressBox = BoxService<&Override::PostProgressBox, TextProgressBox>,
        .GetPostAttribute = GetPostAttribute,
        .PostOptionPopup = BoxService<&Override::PostOptionPopup, OverTextScreen<TextEntryDialog>::Run>,
    };
    return protocol;
}

LogoInvalidateProtocol& LogoInvalidate() {
    static LogoInvalidateProtocol protocol = {InvalidateLogo};
    return protocol;
}

}  // namespace foyer
