// What the boot flow announces to other drivers, and the optional platform protocols that it consults.
#pragma once

#include "uefi/types.h"

namespace foyer {

// Signals: each is installed and at once uninstalled, which wakes the drivers that registered for it.
inline constexpr EFI_GUID kBoardStatusSignal = "664936DC-463C-4F96-BE8C-BB2DAA3766A9"_guid;
inline constexpr EFI_GUID kWaitStartSignal = "57486F75-76EC-4814-9AAD-6E3EA9D97279"_guid;
inline constexpr EFI_GUID kWaitEndSignal = "6BCABEB3-1965-4E52-B702-B9FE12DFB7E3"_guid;
inline constexpr EFI_GUID kSetupExitSignal = "74AE6355-65F4-4366-9269-40CA1BB55782"_guid;
inline constexpr EFI_GUID kBootAttemptSignal = "53F6E47F-14AA-49B7-A70F-EE7B9CB00DB7"_guid;
inline constexpr EFI_GUID kShellFallbackSignal = "91B2A261-C045-46F2-A8D2-43A8AF6A606F"_guid;
inline constexpr EFI_GUID kBeforeStartSignal = "FA9BFE2C-58DA-44F8-A351-9127A6B35FC2"_guid;
inline constexpr EFI_GUID kAfterStartSignal = "E2FC83FA-0257-4CB1-BF18-26A739D5B7DD"_guid;

// Installed, without an interface, while an entry that the user picked is being booted.
inline constexpr EFI_GUID kLaunchMarkerProtocol = "F480185E-0D12-48C1-A6E5-A8EDBBF6C3E6"_guid;

// What the board found wrong during its self-test.
struct BoardPostStatusProtocol {
    static constexpr EFI_GUID kGuid = "0F3DAE52-AE8E-42AC-A319-AC56F49572FF"_guid;
    static constexpr EFI_STATUS kEnterSetup = 0x88000001;

    uint8_t reserved;
    uint8_t errorPending;
    uint8_t warningPending;
    // Tells the user. Asks for setup by returning kEnterSetup or by setting `*enterSetup` to 1.
    EFI_STATUS(EFIAPI* ShowMessages)(uint8_t* enterSetup);
    void* reserved2[2];
    void(EFIAPI* Notify)();
};
static_assert(offsetof(BoardPostStatusProtocol, ShowMessages) == 8 && offsetof(BoardPostStatusProtocol, Notify) == 32);

struct BoardSetupRequestProtocol {
    static constexpr EFI_GUID kGuid = "63CE3867-2263-4B56-99F2-00BB009C3BCF"_guid;

    // Brings the status up to date.
    EFI_STATUS(EFIAPI* Collect)(BoardPostStatusProtocol* status);
};

struct BoardPasswordPolicyProtocol {
    static constexpr EFI_GUID kGuid = "6ABD53FF-3241-4166-A44E-4C5AF80DAD5F"_guid;

    uint8_t active;  // while set, the power-on password is asked only if alwaysAsk is 1
    uint8_t reserved[68];
    uint8_t alwaysAsk;
};
static_assert(offsetof(BoardPasswordPolicyProtocol, alwaysAsk) == 69);

// Boots in our place under the one-shot boot flow.
struct OneShotBootProtocol {
    static constexpr EFI_GUID kGuid = "6F19019F-E9FE-4D72-ABA4-40EDC2E7A4C7"_guid;

    EFI_STATUS(EFIAPI* Boot)();
};

// Supplies the picture of the overlay-picture boot flow.
struct OverlayPictureProtocol {
    static constexpr EFI_GUID kGuid = "62C8BA7C-CEAE-4E9D-A14B-6F4CD552C70A"_guid;

    EFI_STATUS(EFIAPI* Release)();
    // A whole BMP file, which stays the provider's.
    EFI_STATUS(EFIAPI* GetPicture)(size_t* x, size_t* y, const uint8_t** image);
};

struct FirmwareInfoProtocol {
    static constexpr EFI_GUID kGuid = "F97C7163-10CF-4334-9888-98DF35DE5127"_guid;
    static constexpr uint8_t kVersionItem = 0x12;  // ASCII, as in "2.17.1246.2019"

    void* reserved[3];
    // The data stays the provider's.
    EFI_STATUS(EFIAPI* GetItem)(uint8_t item, const char** data, size_t* size);
};

}  // namespace foyer
