#include <algorithm>
#include <list>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocol.h"
#include "tests/firmware/hii_store.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

using Database = EFI_HII_DATABASE_PROTOCOL;

struct Watcher {
    uint8_t packageType;
    EFI_HII_DATABASE_NOTIFY function;
    EFI_HII_DATABASE_NOTIFY_TYPE when;
};

[[clang::no_destroy]] std::map<EFI_HII_HANDLE, PackageList> lists;
[[clang::no_destroy]] std::list<Watcher> watchers;
uintptr_t lastHandle = 0x80000;

uint8_t TypeOf(const Package& package) {
    return LoadAt<EFI_HII_PACKAGE_HEADER>(package)->Type;
}

std::vector<Package> AllPackages(const PackageList& list) {
    std::vector<Package> packages = list.packages;
    for (const StringTable& table : list.tables) packages.push_back(MakeStringPackage(table.languages, table.strings));
    return packages;
}

void Notify(EFI_HII_DATABASE_NOTIFY_TYPE when, EFI_HII_HANDLE handle, const Package& package) {
    const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data());
    for (const Watcher& watcher : std::list(watchers)) {
        if (watcher.when == when && watcher.packageType == header->Type) {
            watcher.function(header->Type, nullptr, header, handle, when);
        }
    }
}

std::optional<std::vector<Package>> SplitPackages(const EFI_HII_PACKAGE_LIST_HEADER* list) {
    if (!list) return std::nullopt;
    ByteReader in(BytesAt(list, list->PackageLength));
    in.Skip(sizeof *list);
    std::vector<Package> packages;
    while (!in.AtEnd()) {
        const auto header = in.Read<EFI_HII_PACKAGE_HEADER>();
        if (header.Length < sizeof header) return std::nullopt;
        if (header.Type == EFI_HII_PACKAGE_END) break;
        packages.push_back(MakePackage(header.Type, in.Bytes(header.Length - sizeof header)));
        if (header.Type == EFI_HII_PACKAGE_STRINGS && !ParseStringPackage(packages.back())) return std::nullopt;
    }
    return in.Ok() ? std::optional(packages) : std::nullopt;
}

void AddPackages(EFI_HII_HANDLE handle, const std::vector<Package>& packages, EFI_HII_DATABASE_NOTIFY_TYPE when) {
    for (const Package& package : packages) {
        PackageList& list = lists.at(handle);
        if (TypeOf(package) == EFI_HII_PACKAGE_STRINGS) {
            list.tables.push_back(*ParseStringPackage(package));
        } else {
            list.packages.push_back(package);
        }
        Notify(when, handle, package);
    }
}

// Watchers hear of a package while it is still there.
void RemovePackages(EFI_HII_HANDLE handle, uint8_t type) {
    PackageList& list = lists.at(handle);
    const auto isOfType = [type](const Package& p) { return type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(p) == type; };
    for (const Package& package : AllPackages(list)) {
        if (isOfType(package)) Notify(EFI_HII_DATABASE_NOTIFY_REMOVE_PACK, handle, package);
    }
    std::erase_if(list.packages, isOfType);
    if (type == EFI_HII_PACKAGE_STRINGS) list.tables.clear();
}

EFI_STATUS EFIAPI NewPackageList(Database*, const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver,
                                 EFI_HII_HANDLE* handle) {
    auto packages = SplitPackages(list);
    if (!packages || !handle) return EFI_INVALID_PARAMETER;
    for (const auto& [otherHandle, other] : lists) {
        if (other.guid == list->PackageListGuid && other.driver == driver) return EFI_INVALID_PARAMETER;
    }
    RETURN_IF_ERROR(InjectedFault(Service::NewPackageList));
    if (driver && HandleHasProtocol(driver, EFI_DEVICE_PATH_PROTOCOL::kGuid)) {
        packages->push_back(MakePackage(EFI_HII_PACKAGE_DEVICE_PATH, DevicePath::Of(driver).View()));
    }
    auto* const added = reinterpret_cast<EFI_HII_HANDLE>(lastHandle += sizeof(void*));
    lists[added] = {list->PackageListGuid, driver, {}, {}};
    AddPackages(added, *packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
    *handle = added;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RemovePackageList(Database*, EFI_HII_HANDLE handle) {
    if (!lists.contains(handle)) return EFI_NOT_FOUND;
    RemovePackages(handle, EFI_HII_PACKAGE_TYPE_ALL);
    lists.erase(handle);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UpdatePackageList(Database*, EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list) {
    const auto packages = SplitPackages(list);
    if (!packages) return EFI_INVALID_PARAMETER;
    if (!lists.contains(handle)) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(InjectedFault(Service::UpdatePackageList));
    for (const Package& package : *packages) RemovePackages(handle, TypeOf(package));
    AddPackages(handle, *packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
    return EFI_SUCCESS;
}

bool Holds(const PackageList& list, uint8_t type, const EFI_GUID* guid) {
    if (type == EFI_HII_PACKAGE_TYPE_ALL) return true;
    if (type == EFI_HII_PACKAGE_STRINGS) return !list.tables.empty();
    return std::ranges::any_of(list.packages, [&](const Package& package) {
        return TypeOf(package) == type && (!guid || LoadAt<EFI_GUID>(package, sizeof(EFI_HII_PACKAGE_HEADER)) == *guid);
    });
}

EFI_STATUS EFIAPI ListPackageLists(Database*, uint8_t type, const EFI_GUID* guid, size_t* size,
                                   EFI_HII_HANDLE* buffer) {
    if ((type == EFI_HII_PACKAGE_TYPE_GUID) != (guid != nullptr)) return EFI_INVALID_PARAMETER;
    std::vector<EFI_HII_HANDLE> handles;
    for (const auto& [handle, list] : lists) {
        if (Holds(list, type, guid)) handles.push_back(handle);
    }
    return handles.empty() ? EFI_NOT_FOUND : CopyOut(AsBytes(handles), size, buffer);
}

EFI_STATUS EFIAPI ExportPackageLists(Database*, EFI_HII_HANDLE only, size_t* size,
                                     EFI_HII_PACKAGE_LIST_HEADER* buffer) {
    if (only && !lists.contains(only)) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(InjectedFault(Service::ExportPackageLists));
    ByteWriter out;
    for (const auto& [handle, list] : lists) {
        if (!only || handle == only) out.Bytes(MakePackageList(list.guid, AllPackages(list)));
    }
    return CopyOut(out.View(), size, buffer);
}

EFI_STATUS EFIAPI RegisterPackageNotify(Database*, uint8_t type, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY function,
                                        EFI_HII_DATABASE_NOTIFY_TYPE when, EFI_HANDLE* handle) {
    if (!function || !handle) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::RegisterPackageNotify));
    watchers.push_back({type, function, when});
    *handle = &watchers.back();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterPackageNotify(Database*, EFI_HANDLE handle) {
    const size_t removed = watchers.remove_if([handle](const Watcher& watcher) { return &watcher == handle; });
    return removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI FindKeyboardLayouts(Database*, uint16_t*, EFI_GUID*) {
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetKeyboardLayout(Database*, const EFI_GUID*, uint16_t*, EFI_HII_KEYBOARD_LAYOUT*) {
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SetKeyboardLayout(Database*, const EFI_GUID*) {
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetPackageListHandle(Database*, EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
    if (!driver || !lists.contains(handle)) return EFI_INVALID_PARAMETER;
    *driver = lists.at(handle).driver;
    return EFI_SUCCESS;
}

Database database{NewPackageList,     RemovePackageList,     UpdatePackageList,       ListPackageLists,
                  ExportPackageLists, RegisterPackageNotify, UnregisterPackageNotify, FindKeyboardLayouts,
                  GetKeyboardLayout,  SetKeyboardLayout,     GetPackageListHandle};

}  // namespace

PackageList* FindPackageList(EFI_HII_HANDLE handle) {
    const auto found = lists.find(handle);
    return found == lists.end() ? nullptr : &found->second;
}

void InstallHiiDatabase() {
    Publish(nullptr, database);
}

}  // namespace foyer::test
