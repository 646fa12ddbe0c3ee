// The handle database: protocols, and the notifications of their arrival.
#include <algorithm>
#include <list>
#include <set>

#include "base/firmware.h"
#include "tests/firmware/internal.h"
#include "tests/firmware/machine.h"

namespace foyer::test {
namespace {

// Serials only grow and are never reused, so they tell which entries are newer than a given
// moment.
struct Installed {
    EFI_HANDLE handle;
    EFI_GUID guid;
    void* interface;
    uint64_t serial;
};

// Its address is the key that the caller gets from RegisterProtocolNotify. The serial marks how
// far the caller has read through the arrivals.
struct Registration {
    EFI_GUID guid;
    EFI_EVENT event;
    uint64_t lastSeenSerial;
};

// Lists keep their elements in place while others come and go. Registration keys and the GUID
// pointers from ProtocolsPerHandle depend on that.
struct Database {
    std::list<Installed> protocols;  // oldest first; a handle exists while it has one
    std::list<Registration> registrations;
    uint64_t lastSerial = 0;
    // Handles are just numbers that are never dereferenced here. With 8-byte pointers the first is
    // 0x10008, and none is handed out twice.
    uintptr_t lastHandle = 0x10000;
};
[[clang::no_destroy]] Database database;

bool Exists(EFI_HANDLE handle) {
    return std::ranges::find(database.protocols, handle, &Installed::handle) != database.protocols.end();
}

Installed* Find(EFI_HANDLE handle, const EFI_GUID& guid) {
    for (Installed& entry : database.protocols) {
        if (entry.handle == handle && entry.guid == guid) return &entry;
    }
    return nullptr;
}

// Makes no checks of its own; those are up to the callers. A null handle is replaced through the
// reference. The entry is stored before any event is signalled, so a callback can already find it.
void Add(EFI_HANDLE& handle, EFI_GUID guid, void* interface) {
    if (!handle) handle = reinterpret_cast<EFI_HANDLE>(database.lastHandle += sizeof(void*));
    database.protocols.push_back({handle, guid, interface, ++database.lastSerial});
    // At this level no callback can run inside the loop and change the registrations under it.
    // They run when the level drops again.
    const EFI_TPL level = BootServices().RaiseTPL(TPL_HIGH_LEVEL);
    for (const Registration& registration : database.registrations) {
        if (registration.guid == guid) BootServices().SignalEvent(registration.event);
    }
    BootServices().RestoreTPL(level);
}

EFI_STATUS EFIAPI Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type, void* interface) {
    RequireTplAtMost(TPL_NOTIFY, "InstallProtocolInterface");
    if (!handle || !guid || type != EFI_NATIVE_INTERFACE) return EFI_INVALID_PARAMETER;
    // A handle passed in must still hold some protocol, and may hold each GUID only once.
    if (*handle && (!Exists(*handle) || Find(*handle, *guid))) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::InstallProtocol));
    Add(*handle, *guid, interface);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
    if (!guid || !Exists(handle)) return EFI_INVALID_PARAMETER;
    const Installed* entry = Find(handle, *guid);
    if (!entry || entry->interface != interface) return EFI_NOT_FOUND;
    // Compares addresses, so exactly this entry goes. If it was the handle's last, the handle
    // stops existing.
    database.protocols.remove_if([entry](const Installed& other) { return &other == entry; });
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* oldInterface, void* newInterface) {
    RETURN_IF_ERROR(Uninstall(handle, guid, oldInterface));
    // The entry gets a new serial and moves to the end, so it counts as a new arrival and notifies
    // again. Install would not do here: if this was the handle's only protocol, the handle does
    // not exist at this point.
    Add(handle, *guid, newInterface);
    return EFI_SUCCESS;
}

using Pair = std::pair<const EFI_GUID*, void*>;

std::vector<Pair> ReadPairs(__builtin_ms_va_list arguments) {
    std::vector<Pair> pairs;
    // A null GUID ends the list, and no interface follows it, so the interface is read only after
    // a GUID was found.
    while (const auto* guid = __builtin_va_arg(arguments, const EFI_GUID*)) {
        pairs.emplace_back(guid, __builtin_va_arg(arguments, void*));
    }
    return pairs;
}

// Installs the first pair, then calls itself for the rest. If a later pair fails, each level
// removes its own pair on the way back, the last installed first. Take a null handle and the same
// GUID twice: the first pair creates 0x10008, the second is refused, and the first is then
// uninstalled from 0x10008 while the caller's handle becomes null again.
EFI_STATUS InstallAllOrNone(EFI_HANDLE* handle, std::span<const Pair> pairs) {
    if (pairs.empty()) return EFI_SUCCESS;
    EFI_HANDLE before = *handle;
    const auto [guid, interface] = pairs.front();
    RETURN_IF_ERROR(Install(handle, guid, EFI_NATIVE_INTERFACE, interface));
    const EFI_STATUS status = InstallAllOrNone(handle, pairs.subspan(1));
    if (EFI_ERROR(status)) Uninstall(std::exchange(*handle, before), guid, interface);
    return status;
}

EFI_STATUS EFIAPI InstallMultiple(EFI_HANDLE* handle, ...) {
    if (!handle) return EFI_INVALID_PARAMETER;
    __builtin_ms_va_list arguments;
    __builtin_ms_va_start(arguments, handle);
    // Holds back callbacks until all pairs are in or all are gone again, so none sees a
    // half-finished set.
    const EFI_TPL level = BootServices().RaiseTPL(TPL_NOTIFY);
    const EFI_STATUS status = InstallAllOrNone(handle, ReadPairs(arguments));
    BootServices().RestoreTPL(level);
    __builtin_ms_va_end(arguments);
    return status;
}

EFI_STATUS EFIAPI UninstallMultiple(EFI_HANDLE handle, ...) {
    __builtin_ms_va_list arguments;
    __builtin_ms_va_start(arguments, handle);
    const std::vector<Pair> pairs = ReadPairs(arguments);
    __builtin_ms_va_end(arguments);
    // Checks all pairs before removing the first, so a mismatch leaves the handle as it was.
    for (const auto& [guid, interface] : pairs) {
        const Installed* entry = Find(handle, *guid);
        if (!entry || entry->interface != interface) return EFI_INVALID_PARAMETER;
    }
    for (const auto& [guid, interface] : pairs) Uninstall(handle, guid, interface);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface) {
    if (!guid || !interface) return EFI_INVALID_PARAMETER;
    const Installed* entry = Find(handle, *guid);
    *interface = entry ? entry->interface : nullptr;
    if (entry) return EFI_SUCCESS;
    // Tells a live handle without this protocol from a handle that does not exist.
    return Exists(handle) ? EFI_UNSUPPORTED : EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration) {
    if (!guid || !event || !registration) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::RegisterProtocolNotify));
    // Starting from the latest serial means that only protocols installed after this call count as
    // new.
    database.registrations.push_back({*guid, event, database.lastSerial});
    *registration = &database.registrations.back();
    return EFI_SUCCESS;
}

// Entries are in the order of their serials, so the first match is the oldest one not yet seen.
// Serials begin at 1, so passing 0 finds any entry.
const Installed* FirstAfter(const EFI_GUID& guid, uint64_t serial) {
    for (const Installed& entry : database.protocols) {
        if (entry.guid == guid && entry.serial > serial) return &entry;
    }
    return nullptr;
}

// Each call moves the registration on by one arrival. With matching serials 5 and 7 and 4 seen
// last, three calls give 5, 7 and null.
const Installed* TakeNextNew(void* key) {
    auto& registration = *static_cast<Registration*>(key);
    const Installed* entry = FirstAfter(registration.guid, registration.lastSeenSerial);
    if (entry) registration.lastSeenSerial = entry->serial;
    return entry;
}

EFI_STATUS EFIAPI LocateProtocol(const EFI_GUID* guid, void* registration, void** interface) {
    if (!guid || !interface) return EFI_INVALID_PARAMETER;
    // With a registration the search uses the GUID stored there; the argument must still not be
    // null.
    const Installed* entry = registration ? TakeNextNew(registration) : FirstAfter(*guid, 0);
    *interface = entry ? entry->interface : nullptr;
    return entry ? EFI_SUCCESS : EFI_NOT_FOUND;
}

Result<std::vector<EFI_HANDLE>> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key) {
    if ((type == ByProtocol && !guid) || (type == ByRegisterNotify && !key)) return Error(EFI_INVALID_PARAMETER);
    std::vector<EFI_HANDLE> handles;
    if (type == ByRegisterNotify) {
        // At most one handle comes back, and it counts as seen from here on.
        if (const Installed* entry = TakeNextNew(key)) handles.push_back(entry->handle);
    } else {
        for (const Installed& entry : database.protocols) {
            // A search for all handles meets a handle once for each of its protocols, so the ones
            // already listed are skipped.
            const bool wanted =
                type == ByProtocol ? entry.guid == *guid : std::ranges::count(handles, entry.handle) == 0;
            if (wanted) handles.push_back(entry.handle);
        }
    }
    if (handles.empty()) return Error(EFI_NOT_FOUND);
    return handles;
}

// Search marks an arrival as seen, so for ByRegisterNotify a buffer that is too small is answered
// before searching. The key's own bytes merely supply the size of one handle.
EFI_STATUS EFIAPI LocateHandle(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, size_t* size,
                               EFI_HANDLE* buffer) {
    // A handle that there is no room for must stay new.
    if (type == ByRegisterNotify && size && *size < sizeof *buffer)
        return CopyOut(BytesAt(&key, sizeof key), size, buffer);
    const auto handles = Search(type, guid, key);
    RETURN_IF_ERROR(handles.Status());
    return CopyOut(AsBytes(*handles), size, buffer);
}

// On failure the caller gets a count of zero and a null buffer. On success the buffer is a pool
// copy.
EFI_STATUS EFIAPI LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, size_t* count,
                                     EFI_HANDLE** buffer) {
    if (!count || !buffer) return EFI_INVALID_PARAMETER;
    const auto handles = Search(type, guid, key);
    *count = handles ? handles->size() : 0;
    *buffer = handles ? static_cast<EFI_HANDLE*>(NewPoolCopy(AsBytes(*handles))) : nullptr;
    return handles.Status();
}

// Finds the handle whose own path is the longest prefix of the wanted one, then moves the caller's
// path past that prefix.
EFI_STATUS EFIAPI LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device) {
    if (!guid || !path || !*path || !device) return EFI_INVALID_PARAMETER;
    const DevicePath wanted = DevicePath::CopyOf(*path);
    size_t longest = 0;
    for (const Installed& entry : database.protocols) {
        // The handle must have a device path as well as the protocol asked for, or there is
        // nothing to compare.
        if (entry.guid != *guid || !Find(entry.handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) continue;
        const DevicePath own = DevicePath::Of(entry.handle);
        if (!wanted.StartsWith(own) || own.View().size() <= longest) continue;
        longest = own.View().size();
        *device = entry.handle;
    }
    if (longest == 0) return EFI_NOT_FOUND;
    // The size includes the end node, which is not part of the match. PciRoot/Pci/USB takes 12 + 6
    // + 6 + 4 = 28 bytes, so the path moves on by 24, to the node after USB.
    const size_t matched = longest - sizeof(EFI_DEVICE_PATH_PROTOCOL);
    *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const uint8_t*>(*path) + matched);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** buffer, size_t* count) {
    if (!buffer || !count || !Exists(handle)) return EFI_INVALID_PARAMETER;
    std::vector<EFI_GUID*> guids;
    for (Installed& entry : database.protocols) {
        // The array points at the GUIDs inside the database, so each pointer lasts only as long as
        // its protocol stays installed.
        if (entry.handle == handle) guids.push_back(&entry.guid);
    }
    *buffer = static_cast<EFI_GUID**>(NewPoolCopy(AsBytes(guids)));
    *count = guids.size();
    return EFI_SUCCESS;
}

}  // namespace

// Goes straight to Add, past the argument checks and the injected failures of Install. For a null
// handle, the return value is the only way to learn the new one.
EFI_HANDLE Publish(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface) {
    Add(handle, guid, const_cast<void*>(interface));
    return handle;
}

// Add signals the event of each matching registration, so a registration must not outlive its
// event. Its key is invalid after this.
void ForgetProtocolNotifications(EFI_EVENT event) {
    database.registrations.remove_if([event](const Registration& entry) { return entry.event == event; });
}

void RemoveProtocol(const EFI_GUID& guid) {
    database.protocols.remove_if([&guid](const Installed& entry) { return entry.guid == guid; });
}

size_t InstalledProtocolCount() {
    return database.protocols.size();
}

// Add also calls RaiseTPL, RestoreTPL and SignalEvent, which are not set here, so they must be in
// place before the first protocol is installed.
void InstallHandleServices(EFI_BOOT_SERVICES& boot) {
    boot.InstallProtocolInterface = Install;
    boot.UninstallProtocolInterface = Uninstall;
    boot.ReinstallProtocolInterface = Reinstall;
    boot.InstallMultipleProtocolInterfaces = InstallMultiple;
    boot.UninstallMultipleProtocolInterfaces = UninstallMultiple;
    boot.HandleProtocol = HandleProtocol;
    boot.RegisterProtocolNotify = RegisterProtocolNotify;
    boot.LocateProtocol = LocateProtocol;
    boot.LocateHandle = LocateHandle;
    boot.LocateHandleBuffer = LocateHandleBuffer;
    boot.LocateDevicePath = LocateDevicePath;
    boot.ProtocolsPerHandle = ProtocolsPerHandle;
}

}  // namespace foyer::test
