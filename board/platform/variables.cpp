#include "board/platform/variables.h"

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/log.h"
#include "board/options.h"

namespace foyer::board {
namespace {

// OVMF puts back a "PlatformLang" that its own short list of codes lacks at every start, before the board runs; so
// the board keeps the chosen language under a name of its own and gives it back.
constexpr const char16_t* kLanguage = u"PlatformLang";
constexpr const char16_t* kKeptLanguage = u"BoardLanguage";
constexpr EFI_GUID kKeptLanguageGuid = "3F0B5E8A-9C41-4D27-B6E3-58A1C7D2940F"_guid;

struct OwnVariable {
    const char16_t* name;
    std::vector<uint8_t> data;
    bool whenRefused = false;  // kept here only where the platform refuses to store it
};

struct VariableFront {
    std::vector<OwnVariable> own = {{u"PlatformLangCodes"},   {u"OsIndicationsSupported"}, {u"BootOptionSupport"},
                                    {u"PKDefault", {}, true}, {u"KEKDefault", {}, true},   {u"dbDefault", {}, true}};
    EFI_RUNTIME_SERVICES platform;
    Event exitBootServices;
};
VariableFront* front;

OwnVariable* FindOwn(const char16_t* name, const EFI_GUID* vendor) {
    if (vendor == nullptr || *vendor != EFI_GLOBAL_VARIABLE_GUID) return nullptr;
    for (OwnVariable& variable : front->own) {
        if (TextOrEmpty(name) == variable.name) return &variable;
    }
    return nullptr;
}

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes, size_t* size,
                              void* data) {
    const OwnVariable* own = FindOwn(name, vendor);
    if (own == nullptr || (own->whenRefused && own->data.empty()))
        return front->platform.GetVariable(name, vendor, attributes, size, data);
    if (own->data.empty()) return EFI_NOT_FOUND;
    if (attributes != nullptr) *attributes = kVolatileRuntime;
    if (std::exchange(*size, own->data.size()) < own->data.size()) return EFI_BUFFER_TOO_SMALL;
    CopyBytes({static_cast<uint8_t*>(data), *size}, own->data);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes, size_t size,
                              const void* data) {
    const std::string asciiName = Narrow(TextOrEmpty(name));
    if (OptionLists("fail-writes", asciiName)) return EFI_DEVICE_ERROR;

    const Bytes bytes(static_cast<const uint8_t*>(data), size);
    OwnVariable* own = FindOwn(name, vendor);
    // The boot manager's lists are not even offered to the platform, which always refuses them.
    const EFI_STATUS refused = own && own->whenRefused
                                   ? front->platform.SetVariable(name, vendor, attributes, size, data)
                                   : EFI_WRITE_PROTECTED;
    if (own && refused == EFI_WRITE_PROTECTED) {
        own->data.assign(bytes.begin(), bytes.end());
    } else if (own) {
        RETURN_IF_ERROR(refused);
        own->data.clear();
    } else {
        RETURN_IF_ERROR(front->platform.SetVariable(name, vendor, attributes, size, data));
        if (vendor != nullptr && *vendor == EFI_GLOBAL_VARIABLE_GUID && TextOrEmpty(name) == kLanguage) {
            front->platform.SetVariable(kKeptLanguage, &kKeptLanguageGuid, kStoredBootOnly, size, data);
        }
    }
    if (Option("trace-variables")) Log("variable %s=%s", asciiName.c_str(), HexText(bytes).c_str());
    return EFI_SUCCESS;
}

void UseServices(decltype(GetVariable)* get, decltype(SetVariable)* set) {
    EFI_RUNTIME_SERVICES& table = RuntimeServices();
    table.GetVariable = get;
    table.SetVariable = set;
    table.Hdr.CRC32 = 0;
    BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &table.Hdr.CRC32);
}

}  // namespace

EFI_STATUS InstallVariableFront() {
    front = new VariableFront{.platform = RuntimeServices()};
    if (const auto kept = ReadVariable(kKeptLanguage, kKeptLanguageGuid)) {
        const auto platform = ReadVariable(kLanguage, EFI_GLOBAL_VARIABLE_GUID);
        if (!platform || !std::ranges::equal(*platform, *kept)) {
            WriteVariable(kLanguage, EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, *kept);
        }
    }
    for (OwnVariable& variable : front->own) {
        if (variable.whenRefused) continue;
        if (const auto data = ReadVariable(variable.name, EFI_GLOBAL_VARIABLE_GUID)) {
            variable.data.assign(data->begin(), data->end());
        }
    }

    // The board's memory goes to the operating system, so its services must not outlive the boot.
    auto event = Event::OnGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES,
                                [] { UseServices(front->platform.GetVariable, front->platform.SetVariable); });
    RETURN_IF_ERROR(event.Status());
    front->exitBootServices = std::move(*event);
    UseServices(GetVariable, SetVariable);
    return EFI_SUCCESS;
}

}  // namespace foyer::board
