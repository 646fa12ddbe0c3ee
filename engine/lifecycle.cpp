#include "engine/lifecycle.h"

#include "base/device_path.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/tables.h"
#include "engine/hii/font.h"
#include "engine/ports.h"
#include "engine/variables/defaults.h"
#include "foyer/engine_settings.h"
#include "uefi/console.h"
#include "uefi/loaded_image.h"

namespace foyer {
namespace {

std::optional<EFI_GUID> FirmwareFileName(const EFI_LOADED_IMAGE_PROTOCOL& image) {
    const DevicePath path = DevicePath::CopyOf(image.FilePath);
    const auto node = path.Find(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP);
    return node ? LoadAt<EFI_GUID>(node->Data()) : std::nullopt;
}

// HandleProtocol, with its status.
template <typename Protocol>
EFI_STATUS OpenInterface(EFI_HANDLE handle, Protocol*& interface) {
    void* found = nullptr;
    const EFI_STATUS status = BootServices().HandleProtocol(handle, &Protocol::kGuid, &found);
    interface = static_cast<Protocol*>(found);
    return EFI_ERROR(status) || interface ? status : EFI_NOT_FOUND;
}

void ClearConsole() {
    auto* console = SystemTable().ConOut;
    if (!console) return;
    console->Reset(console, false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
}

}  // namespace

EFI_STATUS LoadSetupDataSection(EFI_HANDLE image) {
    EFI_LOADED_IMAGE_PROTOCOL* loaded = nullptr;
    RETURN_IF_ERROR(OpenInterface(image, loaded));
    EFI_FIRMWARE_VOLUME2_PROTOCOL* volume = nullptr;
    RETURN_IF_ERROR(OpenInterface(loaded->DeviceHandle, volume));
    const auto file = FirmwareFileName(*loaded);
    if (!file) return EFI_UNSUPPORTED;
    for (size_t instance = 0;; ++instance) {
        const auto section = ReadSection(*volume, *file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance);
        RETURN_IF_ERROR(section.Status());
        if (LoadAt<EFI_GUID>(*section) == kSetupDataGuid)
            return MapFormTables(Bytes(*section).subspan(sizeof(EFI_GUID)));
    }
}

EFI_STATUS LoadFormsAndValues() {
    RETURN_IF_ERROR(BuildFormTables());
    BroadcastQuestionCallbacks(QuestionAction::FormOpen);
    RETURN_IF_ERROR(LoadDefaultCaches());
    RETURN_IF_ERROR(ReloadVariableCache(&StandardDefaults()));
    BroadcastQuestionCallbacks(QuestionAction::Retrieve);
    return EFI_SUCCESS;
}

EFI_STATUS EnsureEngineSettingsVariable() {
    RETURN_IF_ERROR(LoadFormsAndValues());
    if (ReadVariableByIndex(var::kEngineSettings).size() >= sizeof(EngineSettings)) return EFI_SUCCESS;

    EngineSettings settings{};
    CopyBytes(AsMutableBytes(settings), CurrentCache().Get(var::kEngineSettings));
    // A write that storage refused is the caller's to know of: the variable is still short.
    RETURN_IF_ERROR(WriteVariableByIndex(var::kEngineSettings, AsBytes(settings)));
    RefreshCacheEntry(ManufacturingDefaults(), var::kEngineSettings);
    RefreshCacheEntry(StandardDefaults(), var::kEngineSettings);
    return EFI_SUCCESS;
}

EFI_STATUS ReleaseEngineResources(EFI_STATUS status) {
    ReleaseTextSetup();
    CloseRefreshGroups();
    BroadcastQuestionCallbacks(QuestionAction::FormClose);
    CurrentCache().Clear();
    FreeFormTables();
    ReleaseGlyphWidths();
    ClearConsole();
    return status;
}

}  // namespace foyer
