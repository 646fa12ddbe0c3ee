// The text-mode boxes and the menu behind the post manager's services, with the services' own arguments.
#pragma once

#include "foyer/post_manager.h"

namespace foyer {

EFI_STATUS TextMessageBox(const char16_t* title, const char16_t* message, BoxType type, uint8_t* result);

EFI_STATUS TextInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* timer);

EFI_STATUS TextMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t style,
                            BoxType type, const uint16_t* labelTokens, uint16_t labelCount, const PostKey* hotKeys,
                            uint16_t hotKeyCount, uint8_t* result, PostKey* key);

EFI_STATUS TextProgressBox(ProgressOperation operation, const char16_t* title, const char16_t* message,
                           const char16_t* footer, size_t percent, void** box, PostKey* key);

EFI_STATUS TextEntryDialog(HiiHandle strings, uint16_t titleToken, PostPopupItem* items, uint16_t itemCount,
                           PostPopupFilter filter);

EFI_STATUS TextPostMenu(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                        uint16_t itemCount, uint16_t* selected);

}  // namespace foyer
