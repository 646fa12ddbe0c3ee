#include "base/firmware.h"

#include <span>

namespace foyer {
namespace {

struct Binding {
    EFI_HANDLE image;
    EFI_SYSTEM_TABLE* system;
};
constinit Binding binding{};

}  // namespace

void BindFirmware(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
    binding = {image, system};
}

EFI_HANDLE ImageHandle() {
    return binding.image;
}

EFI_SYSTEM_TABLE& SystemTable() {
    return *binding.system;
}

EFI_BOOT_SERVICES& BootServices() {
    return *binding.system->BootServices;
}

EFI_RUNTIME_SERVICES& RuntimeServices() {
    return *binding.system->RuntimeServices;
}

void* FindConfigurationTable(const EFI_GUID& guid) {
    for (const auto& table : std::span(SystemTable().ConfigurationTable, SystemTable().NumberOfTableEntries)) {
        if (table.VendorGuid == guid) return table.VendorTable;
    }
    return nullptr;
}

}  // namespace foyer
