#include "board/platform/locked_drive.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/device_path.h"
#include "base/protocol.h"
#include "base/result.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/drive_security.h"
#include "uefi/device_path.h"

namespace foyer::board {
namespace {

using Password = std::array<uint8_t, kDrivePasswordLength>;

// The drive counts wrong passwords until it is powered off.
constexpr size_t kTriesBeforeExpiry = 5;

struct PciNode {
    uint8_t function, device;
};

struct LockedDrive {
    DriveSecurityProtocol protocol;
    DriveIdentity identity;
    Password user{}, master{};
    bool enabled = false, locked = false, frozen = false, hasMaster = false;
    size_t wrongTries = 0;
};

LockedDrive drive;

Password FromText(std::string_view text) {
    Password password{};
    std::copy_n(text.begin(), std::min(text.size(), password.size()), password.begin());
    return password;
}

Password FromBytes(const uint8_t* bytes) {
    Password password{};
    if (bytes != nullptr) std::copy_n(bytes, password.size(), password.begin());
    return password;
}

EFI_STATUS EFIAPI GetStatus(DriveSecurityProtocol*, uint16_t* status) {
    if (status == nullptr) return EFI_INVALID_PARAMETER;
    *status = kDriveSecuritySupported | (drive.enabled ? kDriveSecurityEnabled : 0) |
              (drive.locked ? kDriveLocked : 0) | (drive.frozen ? kDriveFrozen : 0) |
              (drive.wrongTries >= kTriesBeforeExpiry ? kDriveTriesExpired : 0);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Unlock(DriveSecurityProtocol*, DrivePasswordKind kind, const uint8_t* bytes) {
    const Password& wanted = kind == DrivePasswordKind::User ? drive.user : drive.master;
    if (drive.wrongTries >= kTriesBeforeExpiry) return EFI_ACCESS_DENIED;
    // An open drive still checks the password, which is how setup confirms the current one before a change.
    if (FromBytes(bytes) != wanted || (kind == DrivePasswordKind::Master && !drive.hasMaster)) {
        ++drive.wrongTries;
        Log("drive: wrong %s password", kind == DrivePasswordKind::User ? "user" : "master");
        return EFI_ACCESS_DENIED;
    }
    if (!drive.locked) return EFI_SUCCESS;
    drive.locked = false;
    Log("drive: unlocked with the %s password", kind == DrivePasswordKind::User ? "user" : "master");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPassword(DriveSecurityProtocol*, DrivePasswordKind kind, const uint8_t* bytes, uint16_t) {
    if (drive.locked || drive.frozen) return EFI_ACCESS_DENIED;
    (kind == DrivePasswordKind::User ? drive.user : drive.master) = FromBytes(bytes);
    if (kind == DrivePasswordKind::User) drive.enabled = true;
    if (kind == DrivePasswordKind::Master) drive.hasMaster = true;
    Log("drive: %s password set", kind == DrivePasswordKind::User ? "user" : "master");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisablePassword(DriveSecurityProtocol*, DrivePasswordKind kind, const uint8_t* bytes) {
    const Password& wanted = kind == DrivePasswordKind::User ? drive.user : drive.master;
    if (drive.locked || drive.frozen || FromBytes(bytes) != wanted) return EFI_ACCESS_DENIED;
    drive.enabled = false;
    drive.user = {};
    Log("drive: password cleared");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FreezeLock(DriveSecurityProtocol*) {
    if (ShouldFail("drive-freeze")) return EFI_DEVICE_ERROR;
    drive.frozen = true;
    Log("drive: frozen");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPasswordFlags(DriveSecurityProtocol*, uint32_t* flags) {
    if (flags == nullptr) return EFI_INVALID_PARAMETER;
    *flags = (drive.hasMaster ? kDriveMasterPasswordUsable : 0u) | (drive.enabled ? kDriveUserPasswordSet : 0u);
    return EFI_SUCCESS;
}

void SetModel(std::string_view model) {
    std::ranges::fill(drive.identity.model, ' ');
    std::ranges::copy(model.substr(0, sizeof drive.identity.model), drive.identity.model);
}

}  // namespace

EFI_STATUS InstallLockedDrive() {
    const std::optional<std::string_view> passwords = Option("locked-drive");
    if (!passwords) return EFI_SUCCESS;
    const size_t comma = passwords->find(',');
    drive.user = FromText(passwords->substr(0, comma));
    drive.hasMaster = comma != std::string_view::npos;
    if (drive.hasMaster) drive.master = FromText(passwords->substr(comma + 1));
    drive.enabled = drive.locked = true;
    drive.wrongTries = NumberOption("drive-wrong-tries").value_or(0);
    SetModel("FOYER SATA DISK 512");
    drive.protocol = {GetStatus, SetPassword,      Unlock,          DisablePassword, FreezeLock,
                      nullptr,   GetPasswordFlags, &drive.identity, DriveBus::Serial};

    constexpr uint32_t kPciRootId = 0x0A0341D0;  // PNP0A03
    constexpr PciNode kSataController = {2, 0x1F};
    const struct [[gnu::packed]] { uint32_t hid, uid; } root = {kPciRootId, 0};
    static DevicePath path = DevicePath()
                                 .Append(ACPI_DEVICE_PATH, ACPI_DP, AsBytes(root))
                                 .Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, AsBytes(kSataController));
    EFI_HANDLE handle = nullptr;
    RETURN_IF_ERROR(InstallInterface(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, path.Get()));
    RETURN_IF_ERROR(InstallProtocol(handle, drive.protocol));
    return InstallInterface(handle, kDriveReadyGuid, nullptr);
}

}  // namespace foyer::board
