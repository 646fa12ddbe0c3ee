// Lets another driver draw the post manager's boxes, menus, progress bar and password prompts in our place.
#pragma once

#include "foyer/post_manager.h"

struct EFI_SYSTEM_TABLE;

namespace foyer {

// What SetEngineState hands over: `pointer` and `value` are the addresses of the items named here.
enum class EngineStateId : uint32_t {
    HiiHandle = 0,             // pointer
    Languages = 3,             // pointer: the LanguageInfo array; value: their 64-bit count
    GraphicsOutput = 4,        // pointer
    PostState = 5,             // value: 64 bits
    LogoDisplayed = 6,         // value: one byte
    Reserved = 7,              // value: 64 bits that stay zero
    BootDisabledMarker = 8,    // value: 16 bits
    DriverDisabledMarker = 9,  // value: 16 bits
    BootGraphicsTable = 12,    // pointer
    BootGraphicsKey = 13,      // value: 64 bits
};

struct LanguageInfo {
    const char* code;
    const char16_t* wideCode;
    const char16_t* name;
    uint16_t nameToken;
};

enum class PasswordPrompt : uint32_t { PowerOn = 0, Setup = 1 };

struct PostManagerOverrideProtocol {
    static constexpr EFI_GUID kGuid = "C5883357-B401-423E-A41B-40D8B46D4D12"_guid;

    PostMessageBoxService PostMessageBox;
    StartProgressBarService StartProgressBar;
    StepProgressBarService StepProgressBar;
    GetPostStateService GetPostState;
    PostInfoBoxService PostInfoBox;
    PostMenuService PostMenu;
    PostMessageBoxExService PostMessageBoxEx;
    PostProgressBoxService PostProgressBox;
    PostOptionPopupService PostOptionPopup;
    EFI_STATUS(EFIAPI* ReadPasswordKeys)
    (char16_t* buffer, size_t maxLength, size_t column, size_t row, size_t reserved);
    void(EFIAPI* DrawPasswordBox)(uint16_t titleToken, size_t width, size_t* column, size_t* row);
    void(EFIAPI* ShowPasswordBoxMessage)(size_t width, uint16_t token, size_t column, size_t row, bool wait);
    EFI_STATUS(EFIAPI* Initialise)(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable);
    void* reserved;
    EFI_STATUS(EFIAPI* SetEngineState)(EngineStateId id, bool set, void* pointer, void* value);
    // Returns the access level reached: 0 none, 1 user, 2 administrator.
    uint32_t(EFIAPI* PromptPassword)(PasswordPrompt prompt, size_t* tries, size_t reserved);
};
static_assert(sizeof(PostManagerOverrideProtocol) == 16 * sizeof(void*));

}  // namespace foyer
