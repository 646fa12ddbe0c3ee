// The firmware-update protocol as the board's update drivers give it: the running firmware's, and the one inside
// every update image. An image is accepted when its flash contents match the digest in its manifest and the
// manifest names this board.
#pragma once

#include <cstdint>

#include "uefi/types.h"

namespace foyer::board {

// What the image tool writes right after the image header. Texts are ASCII, padded with zeros.
struct [[gnu::packed]] UpdateManifest {
    static constexpr char kMagic[8] = {'F', 'O', 'Y', 'E', 'R', 'U', 'P', 'D'};

    char magic[8];
    char model[32];
    char versionMajor[8];
    char versionMinor[8];
    char date[16];
    uint8_t digest[32];  // SHA-256 of the flash contents
};
static_assert(sizeof(UpdateManifest) == 104);

inline constexpr char kBoardModel[] = "KRG-M100";

struct UpdateRelease {
    const char* versionMajor;
    const char* versionMinor;
    const char* date;
};

// Installs the protocol on a handle of its own, with this release's texts until an image has been validated.
EFI_STATUS InstallUpdateAgent(const UpdateRelease& release);

// The running firmware's.
EFI_STATUS InstallRunningUpdateProtocol();

}  // namespace foyer::board
