// Switches the screen between the text console and graphics. It predates UEFI, but boards still publish it.
#pragma once

#include "uefi/types.h"

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : uint32_t { EfiConsoleControlScreenText, EfiConsoleControlScreenGraphics };

struct EFI_CONSOLE_CONTROL_PROTOCOL {
    static constexpr EFI_GUID kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

    EFI_STATUS(EFIAPI* GetMode)
    (EFI_CONSOLE_CONTROL_PROTOCOL* This, EFI_CONSOLE_CONTROL_SCREEN_MODE* Mode, bool* GraphicsExists,
     bool* StdInLocked);
    EFI_STATUS(EFIAPI* SetMode)(EFI_CONSOLE_CONTROL_PROTOCOL* This, EFI_CONSOLE_CONTROL_SCREEN_MODE Mode);
    EFI_STATUS(EFIAPI* LockStdIn)(EFI_CONSOLE_CONTROL_PROTOCOL* This, const char16_t* Password);
};
static_assert(sizeof(EFI_CONSOLE_CONTROL_PROTOCOL) == 24);
