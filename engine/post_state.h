// How far the machine has come since power-on, and what the user has asked for on the way.
#pragma once

#include "foyer/boot_variables.h"

namespace foyer {

enum class PostState : uint64_t {
    DriverStarted = 0,
    TextScreen = 1,
    LogoScreen = 2,
    OptionsKnown = 3,
    InSetup = 4,
    GraphicalSetup = 5,  // also while the secure-boot violation box shows
    BootMenu = 6,
    Booting = 7,
};

enum class PasswordAccessLevel : uint32_t { None = 0, User = 1, Administrator = 2 };

struct PostStatus {
    PostState state = PostState::DriverStarted;
    BootFlowCode bootFlow = BootFlowCode::Normal;  // asked for in this run; "BootFlow" holds the stored one
    PasswordAccessLevel accessLevel = PasswordAccessLevel::None;
    bool enterSetupRequested = false;
    bool stayInSetup = false;  // the boot flow forbids booting
    bool inSetup = false;
    bool postServicesEnabled = true;  // off while setup owns the screen
    bool logoDisplayed = false;
    uint32_t startPageRequest = 0;  // the page that setup opens first; 0 for none
    size_t handshakeDepth = 0;      // running calls of the hand-shake
};

PostStatus& Post();

// The value of "BootFlow"; Normal when it is absent.
BootFlowCode StoredBootFlow();
EFI_STATUS StoreBootFlow(BootFlowCode code);

// Back to the normal flow, in memory and in "BootFlow".
EFI_STATUS ClearBootFlow();

}  // namespace foyer
