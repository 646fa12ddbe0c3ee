// The board's protocols that the boot flow calls around setup and booting. Each is optional: without it, its step
// does nothing.
#pragma once

#include <cstddef>

#include "uefi/types.h"

namespace foyer {

// Told of each pass of the power-on key poll.
struct BoardKeyPollProtocol {
    static constexpr EFI_GUID kGuid = "3A7E61D9-0C52-4B8F-A4E3-9D16B07F25C8"_guid;

    EFI_STATUS(EFIAPI* Poll)(BoardKeyPollProtocol* self, uintptr_t reserved);
};

inline constexpr size_t kLoaderFolderLength = 36;

// The operating system's folder on a fixed disk, whose loader the board wants started before the boot options.
struct [[gnu::packed]] BoardLoaderFolder {
    uint8_t enabled;
    char16_t folder[kLoaderFolderLength];  // zero-terminated
};

struct BoardBootControlProtocol {
    static constexpr EFI_GUID kGuid = "C4186F2B-7E93-4D05-B1A8-52E0D93C6F17"_guid;

    EFI_STATUS(EFIAPI* SetupEntered)();
    void* reserved;
    uint8_t(EFIAPI* LoaderWanted)();
    EFI_STATUS(EFIAPI* GetLoaderFolder)(BoardLoaderFolder* record);
};
static_assert(offsetof(BoardBootControlProtocol, LoaderWanted) == 16 &&
              offsetof(BoardBootControlProtocol, GetLoaderFolder) == 24);

struct BoardBootNotifyProtocol {
    static constexpr EFI_GUID kGuid = "81E5B3A4-6F2D-47C9-8E10-D7A94C52B36E"_guid;

    EFI_STATUS(EFIAPI* BeforeBoot)();
    EFI_STATUS(EFIAPI* AfterBoot)();
};

// Places copies of tables in the legacy BIOS area, below 1 MiB, for operating systems that look for them there.
struct LegacyTableCopyProtocol {
    static constexpr EFI_GUID kGuid = "E7A2D058-91C4-4F3B-A6D7-0B58C1E94F23"_guid;

    void* reserved;
    EFI_STATUS(EFIAPI* PlaceCopy)(const void* table, size_t alignment, size_t length, void** copy);
};

// "Exitflag", under the GUID of LegacyTableCopyProtocol: while it exists, no table is copied.
inline constexpr char16_t kLegacyCopyExitFlagName[] = u"Exitflag";

// What the board knows of its TPM, for setup's TPM page.
struct [[gnu::packed]] BoardTpmInfoProtocol {
    static constexpr EFI_GUID kGuid = "4B9C07E1-2D6A-4F85-93B0-A1E56C3D8F42"_guid;

    uint8_t reserved0[3];
    uint8_t specVersion;
    uint8_t enable;
    uint8_t reserved5[3];
    uint8_t deviceType;
    uint8_t support;
    uint8_t operation;
    uint8_t hardware;
    uint8_t enabledState;
    uint8_t ownedState;
    uint8_t error;
    uint8_t reserved15[4];
    uint8_t tpm2Device;
    uint8_t reserved20[3];
    uint8_t interfaceType;
    uint32_t supportedBanks;  // one bit a bank
};
static_assert(offsetof(BoardTpmInfoProtocol, specVersion) == 3 && offsetof(BoardTpmInfoProtocol, deviceType) == 8 &&
              offsetof(BoardTpmInfoProtocol, error) == 14 && offsetof(BoardTpmInfoProtocol, tpm2Device) == 19 &&
              offsetof(BoardTpmInfoProtocol, interfaceType) == 23 &&
              offsetof(BoardTpmInfoProtocol, supportedBanks) == 24);

// "PCRBitmap": the PCR banks in use, one bit a bank.
inline constexpr char16_t kPcrBitmapName[] = u"PCRBitmap";
inline constexpr EFI_GUID kPcrBitmapGuid = "A0F3C6E2-5B17-4D98-8C2E-36D9F1B7A504"_guid;

// Signalled when the text console is ready for the first time.
inline constexpr EFI_GUID kConsoleReadyGroup = "D2B8E47A-1F63-4C09-A5E7-8B30C6D1F952"_guid;

// Announced just before an operating-system loader found on a fixed disk is started.
inline constexpr EFI_GUID kOsLoaderStartSignal = "6E49A1C3-B80D-4F27-9D5A-E13C72F08B6D"_guid;

}  // namespace foyer
