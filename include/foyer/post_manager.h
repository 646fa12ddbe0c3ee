// How the platform's boot manager hands over to us, and how other drivers write to the power-on screen.
#pragma once

#include "uefi/types.h"

namespace foyer {

using HiiHandle = void*;

// A key with its modifiers. All zero: no key.
struct PostKey {
    uint16_t scanCode;
    char16_t character;
    uint32_t shiftState;

    friend constexpr bool operator==(const PostKey&, const PostKey&) = default;
};
static_assert(sizeof(PostKey) == 8);

// Where a picture goes. The offsets that come with it count from the named edges; a centred axis ignores its offset.
enum class Placement : uint32_t {
    TopLeft = 0,
    TopCentre = 1,
    TopRight = 2,
    CentreRight = 3,
    BottomRight = 4,
    BottomCentre = 5,
    BottomLeft = 6,
    CentreLeft = 7,
    Centre = 8,  // a small picture sits on the golden section, a little above the middle
    Absolute = 9,
};

// The low nibble of a message box's type. The high nibble aligns the text: 0 centred, 1 left, 2 right.
enum class BoxType : uint8_t { NoButtons = 0, Ok = 1, OkCancel = 2, YesNo = 3, Custom = 4, Progress = 5 };

enum class ProgressOperation : uint8_t { Open = 1, Update = 2, Close = 3 };

enum class PostTextMode : size_t { FullWidth = 1 };

enum class MenuItemState : uint8_t {
    Normal = 0,
    Greyed = 1,
    Hidden = 2,   // reached only by its hot key
    ExitKey = 3,  // hidden; its hot key ends the menu
};

struct PostMenuItem {
    static constexpr uint16_t kSeparatorToken = 0;
    static constexpr uint16_t kHiddenToken = 1;

    uint16_t token;
    uint16_t reserved;
    PostKey hotKey;
    uint32_t reserved2;
    void(EFIAPI* callback)(void* userData, void* menu, uint16_t* position);
    void* userData;
    MenuItemState state;
};
static_assert(sizeof(PostMenuItem) == 40 && offsetof(PostMenuItem, callback) == 16);

enum class CharacterClass : uint8_t { Any = 0, Digits = 1, Letters = 2, LettersAndDigits = 3, Filtered = 4 };

// One field of the text-entry dialog.
struct PostPopupItem {
    uint16_t promptToken;
    uint8_t maxLength;
    CharacterClass characterClass;
    uint8_t masked;
    char16_t* text;  // in and out, with room for maxLength + 1 characters
};
static_assert(sizeof(PostPopupItem) == 16);

using PostPopupFilter = bool(EFIAPI*)(uint16_t itemIndex, char16_t character, const char16_t* text);

// The services that another driver, or the graphical setup, may take over.
using PostMessageBoxService = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message, BoxType type,
                                                  uint8_t* result);
using StartProgressBarService = EFI_STATUS(EFIAPI*)(size_t x, size_t y, size_t width, size_t height, size_t steps);
using StepProgressBarService = EFI_STATUS(EFIAPI*)();
using GetPostStateService = uint32_t(EFIAPI*)();
using PostInfoBoxService = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message, size_t seconds,
                                               EFI_EVENT* timer);
using PostMenuService = EFI_STATUS(EFIAPI*)(HiiHandle strings, uint16_t titleToken, uint16_t helpToken,
                                            PostMenuItem* items, uint16_t itemCount, uint16_t* selected);
using PostMessageBoxExService = EFI_STATUS(EFIAPI*)(const char16_t* title, const char16_t* message,
                                                    const char16_t* footer, uint32_t style, BoxType type,
                                                    const uint16_t* labelTokens, uint16_t labelCount,
                                                    const PostKey* hotKeys, uint16_t hotKeyCount, uint8_t* result,
                                                    PostKey* key);
using PostProgressBoxService = EFI_STATUS(EFIAPI*)(ProgressOperation operation, const char16_t* title,
                                                   const char16_t* message, const char16_t* footer, size_t percent,
                                                   void** box, PostKey* key);
using PostOptionPopupService = EFI_STATUS(EFIAPI*)(HiiHandle strings, uint16_t titleToken, PostPopupItem* items,
                                                   uint16_t itemCount, PostPopupFilter filter);

// The graphical setup replaces entries while it runs: always call through the installed table.
struct PostManagerProtocol {
    static constexpr EFI_GUID kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

    EFI_STATUS(EFIAPI* BootFlowHandshake)();
    EFI_STATUS(EFIAPI* WritePostMessage)(const char16_t* text);
    EFI_STATUS(EFIAPI* WritePostText)(const char16_t* text, PostTextMode mode);
    // The colours are 0x00RRGGBB.
    EFI_STATUS(EFIAPI* DrawLogoTextLine)
    (const char16_t* text, ptrdiff_t x, ptrdiff_t y, Placement placement, uint32_t foreground, uint32_t background);
    PostMessageBoxService PostMessageBox;
    EFI_STATUS(EFIAPI* LeaveQuietBootScreen)();
    EFI_STATUS(EFIAPI* SetPostCursor)(size_t column, size_t row);
    EFI_STATUS(EFIAPI* GetPostCursor)(size_t* column, size_t* row);
    StartProgressBarService StartProgressBar;
    StepProgressBarService StepProgressBar;
    GetPostStateService GetPostState;
    PostInfoBoxService PostInfoBox;
    EFI_STATUS(EFIAPI* SetPostAttribute)(uint8_t attribute);
    PostMenuService PostMenu;
    PostMessageBoxExService PostMessageBoxEx;
    PostProgressBoxService PostProgressBox;
    EFI_STATUS(EFIAPI* GetPostAttribute)(uint8_t* attribute);
    PostOptionPopupService PostOptionPopup;
};
static_assert(sizeof(PostManagerProtocol) == 18 * sizeof(void*));

}  // namespace foyer
