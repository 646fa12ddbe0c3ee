#include "engine/platform.h"

#include <span>

#include "base/pool.h"
#include "base/protocol.h"
#include "uefi/disk.h"
#include "uefi/driver_model.h"

namespace foyer {
namespace {

std::optional<std::u16string> AskDriverForName(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
    static constexpr std::pair<EFI_GUID, const char*> kWaysToAsk[] = {
        {EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en-US"},
        {EFI_COMPONENT_NAME2_PROTOCOL::kGuid, "en"},
        {EFI_COMPONENT_NAME_PROTOCOL_GUID, "eng"},
    };
    for (const auto& [guid, language] : kWaysToAsk) {
        auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver, guid);
        const char16_t* name = nullptr;
        if (names && !EFI_ERROR(names->GetControllerName(names, controller, child, language, &name)) && name) {
            return name;
        }
    }
    return std::nullopt;
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Openings(EFI_HANDLE handle, const EFI_GUID& protocol) {
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().OpenProtocolInformation(handle, &protocol, &entries, &count))) return {};
    const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> owner(entries);
    return {entries, entries + count};
}

}  // namespace

void SignalProtocolNotify(const EFI_GUID& guid) {
    EFI_HANDLE handle = nullptr;
    if (!EFI_ERROR(InstallInterface(handle, guid, nullptr))) UninstallInterface(handle, guid, nullptr);
}

EFI_STATUS EngineReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value) {
    const auto* reporter = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>();
    return reporter ? reporter->ReportStatusCode(type, value, 0, nullptr, nullptr) : EFI_NOT_FOUND;
}

EFI_UNICODE_COLLATION2_PROTOCOL* LocateUnicodeCollation() {
    auto* collation = LocateProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>();
    return collation ? collation : LocateProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>(EFI_UNICODE_COLLATION_PROTOCOL_GUID);
}

EFI_BOOT_MODE PlatformBootMode() {
    const auto* handOff = static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(FindConfigurationTable(HOB_LIST_GUID));
    return handOff ? handOff->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

const EFI_HOB_GENERIC_HEADER* FindNextCapsuleHob(const EFI_HOB_GENERIC_HEADER& hob) {
    const EFI_HOB_GENERIC_HEADER* next = &hob;
    // A HOB shorter than its header ends the walk: a length of 0 would never leave it, a short one lands inside it.
    while (next->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST && next->HobLength >= sizeof *next) {
        next = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(AsBytes(*next).data() + next->HobLength);
        if (next->HobType == EFI_HOB_TYPE_UEFI_CAPSULE) return next;
    }
    return nullptr;
}

ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child) {
    EFI_GUID** protocols = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().ProtocolsPerHandle(controller, &protocols, &count))) return {};
    const PoolPtr<EFI_GUID*> owner(protocols);

    const uint32_t managing = child ? EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER : EFI_OPEN_PROTOCOL_BY_DRIVER;
    ControllerName name;
    for (const EFI_GUID* protocol : std::span(protocols, count)) {
        // Disk I/O is opened by the partition and file-system drivers, whose names say nothing about the drive.
        if (*protocol == EFI_DISK_IO_PROTOCOL::kGuid) continue;
        for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& opening : Openings(controller, *protocol)) {
            if (!(opening.Attributes & managing) || (child && opening.ControllerHandle != child)) continue;
            name.childMatched = child != nullptr;
            name.text = AskDriverForName(opening.AgentHandle, controller, child);
            if (name.text) return name;
        }
    }
    return name;
}

}  // namespace foyer
