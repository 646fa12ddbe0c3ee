// Gives other drivers the setup variables and a few dialogs. Installed when setup is first entered; while setup is not
// running, the services that need it fail.
#pragma once

#include "foyer/post_manager.h"
#include "foyer/setup_data.h"

namespace foyer {

// Announced, by a protocol that comes and goes, each time setup is entered.
inline constexpr EFI_GUID kSetupServiceReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

struct MessageBoxText {
    uint16_t reserved1;
    uint16_t titleToken;
    uint32_t reserved2;
    HiiHandle strings;  // all ones for the setup driver's own
    uint16_t textToken;
    uint16_t reserved3[3];
};
static_assert(sizeof(MessageBoxText) == 24);

struct VariableCacheEntry {
    void* data;
    uint64_t size;
};

// Both are indexed by the variable's number, and last until the next call or the next edit.
struct SetupTables {
    VariableCacheEntry* cache;
    const void* variables;  // an offset list of StoredVariable
};

// Turns the settings into a profile file, or applies one.
using ProfileSerializer = int64_t(EFIAPI*)(size_t operation, uint64_t* size, void** data);

// A ProfileSerializer's `operation`.
enum class ProfileOperation : size_t { Load = 0, Save = 1 };

// What a ProfileSerializer answers to a Load.
enum class ProfileLoadResult : int64_t {
    Loaded = 0,
    Damaged = -1,
    OtherPlatform = -2,
    OtherCpuFamily = -3,
    OtherControlVersion = -4,
};

struct SetupServiceProtocol {
    static constexpr EFI_GUID kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
    static constexpr uint8_t kMessageFailed = 255;

    EFI_STATUS(EFIAPI* GetSetupTables)(SetupTables* tables);
    EFI_STATUS(EFIAPI* WriteVariableByIndex)(uint32_t number, const void* data, uint64_t size);
    // A pool buffer for the caller to free, or null.
    void*(EFIAPI* ReadVariableByIndex)(uint32_t number, uint64_t* size);
    // The number of the button that was pressed, or kMessageFailed.
    uint8_t(EFIAPI* ShowSetupMessage)(const MessageBoxText* text, BoxType type);
    // The cached bytes themselves: what is changed in them is what a save writes.
    EFI_STATUS(EFIAPI* FindVariable)(const char16_t* name, const EFI_GUID* guid, void** data, uint64_t* size);
    // Not 0 while an edit box is handing a value over: 1 for the '+' key on a string, 2 for '-', 4 for any other.
    uint64_t(EFIAPI* GetEditState)();
    uint64_t(EFIAPI* Reserved)();
    // `text` has room for maxLength characters and a terminator.
    EFI_STATUS(EFIAPI* ShowTextInput)
    (HiiHandle strings, uint16_t titleToken, uint16_t promptToken, char16_t* text, size_t maxLength);
    EFI_STATUS(EFIAPI* OpenUserProfilePage)(ProfileSerializer serializer);
    EFI_STATUS(EFIAPI* LoadStandardDefaults)();
};
static_assert(sizeof(SetupServiceProtocol) == 10 * sizeof(void*));

}  // namespace foyer
