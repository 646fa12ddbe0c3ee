// Drives that lock with a password, as another driver offers them, and what setup is told about the one it shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/types.h"

namespace foyer {

inline constexpr size_t kDrivePasswordLength = 32;

// Announcements around the power-on prompt for a drive's password.
inline constexpr EFI_GUID kDriveUnlockPromptStartGuid = "93B7E2C0-4D18-4A6F-B5C9-0E2A61F38D74"_guid;
inline constexpr EFI_GUID kDriveUnlockPromptEndGuid = "C15F8A3D-6E02-4B97-A8D4-7B3E90C2F651"_guid;

// The drive-security driver puts the drive-ready marker on a drive's handle once its protocol is there. When the
// front end has dealt with the drive, asking for its password where it was locked, it puts the unlocked marker on that
// handle, and then installs, or reinstalls, the unlock-finished marker, which is what drivers that need open drives
// wait for.
inline constexpr EFI_GUID kDriveReadyGuid = "6E1F4B28-93A5-4C0D-8B72-D4A05E3C19F6"_guid;
inline constexpr EFI_GUID kDriveUnlockedGuid = "B83D7A15-2C6E-4F91-A047-5E9B1C8D32A0"_guid;
inline constexpr EFI_GUID kDriveUnlockFinishedGuid = "F2A96C47-0B8D-4E35-9C1A-73D6E48B05C2"_guid;

// The bits of a drive's security status.
inline constexpr uint16_t kDriveSecuritySupported = 1 << 0;
inline constexpr uint16_t kDriveSecurityEnabled = 1 << 1;
inline constexpr uint16_t kDriveLocked = 1 << 2;
inline constexpr uint16_t kDriveFrozen = 1 << 3;
inline constexpr uint16_t kDriveTriesExpired = 1 << 4;

// The bits of its password flags.
inline constexpr uint32_t kDriveMasterPasswordUsable = 1u << 16;
inline constexpr uint32_t kDriveUserPasswordSet = 1u << 17;

enum class DrivePasswordKind : uint16_t { User = 0, Master = 1 };

enum class DriveBus : uint32_t { Parallel = 1, Serial = 2 };

// Where the drive's driver keeps what the drive says of itself.
struct DriveIdentity {
    char model[40];  // ASCII, padded with blanks
};

struct DriveSecurityProtocol {
    static constexpr EFI_GUID kGuid = "A4C3E16B-7D25-4F98-B0E3-59C21D8F7A46"_guid;

    // A password is 32 ASCII characters, padded with zeros.
    EFI_STATUS(EFIAPI* GetStatus)(DriveSecurityProtocol* self, uint16_t* status);
    EFI_STATUS(EFIAPI* SetPassword)
    (DriveSecurityProtocol* self, DrivePasswordKind kind, const uint8_t* password, uint16_t revision);
    EFI_STATUS(EFIAPI* Unlock)(DriveSecurityProtocol* self, DrivePasswordKind kind, const uint8_t* password);
    EFI_STATUS(EFIAPI* DisablePassword)(DriveSecurityProtocol* self, DrivePasswordKind kind, const uint8_t* password);
    EFI_STATUS(EFIAPI* FreezeLock)(DriveSecurityProtocol* self);
    void* reserved;
    EFI_STATUS(EFIAPI* GetPasswordFlags)(DriveSecurityProtocol* self, uint32_t* flags);
    const DriveIdentity* identity;
    DriveBus bus;
    uint32_t reserved2;
    // Written by the front end: its count of drives and its array of their records.
    const uint16_t* driveCount;
    const void* driveRecords;
};
static_assert(offsetof(DriveSecurityProtocol, GetPasswordFlags) == 48 && offsetof(DriveSecurityProtocol, bus) == 64 &&
              offsetof(DriveSecurityProtocol, driveCount) == 72 && offsetof(DriveSecurityProtocol, driveRecords) == 80);

// "IDESecDev": the state of the drive that setup shows, for its forms' conditions.
struct [[gnu::packed]] DriveSecurityState {
    uint16_t driveCount;
    uint16_t supported;
    uint16_t enabled;
    uint16_t locked;
    uint16_t frozen;
    uint16_t userPasswordSet;
    uint16_t masterPasswordUsable;
    uint16_t userPasswordRequired;  // locked, opened with the master password, or no user password yet
    uint16_t masterPasswordShown;
    char16_t userPassword[kDrivePasswordLength];
    char16_t masterPassword[kDrivePasswordLength];
};
static_assert(sizeof(DriveSecurityState) == 146 && offsetof(DriveSecurityState, userPassword) == 18 &&
              offsetof(DriveSecurityState, masterPassword) == 82);

// One record for each drive, in an array whose address each drive's driver is given.
struct [[gnu::packed]] AtaSecurityDevice {
    DriveSecurityProtocol* interface;
    void* strings;
    uint16_t modelToken;
    uint16_t nameToken;
    uint8_t locked;
    uint8_t unlockedWithMaster;
    uint8_t prompted;
    char keptPassword[kDrivePasswordLength + 1];  // what last unlocked it
    EFI_HANDLE device;
};
static_assert(sizeof(AtaSecurityDevice) == 64 && offsetof(AtaSecurityDevice, keptPassword) == 23);

}  // namespace foyer
