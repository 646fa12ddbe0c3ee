#include "board/forms/main_forms.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/forms/new_option.h"
#include "board/forms/system_facts.h"
#include "board/platform/readouts.h"
#include "board/profile/user_profile.h"
#include "foyer/board_item_control.h"
#include "foyer/engine_variables.h"
#include "foyer/main_form_set.h"
#include "generated/board_forms.h"
#include "generated/board_forms_data.h"
#include "uefi/hii.h"

namespace foyer::board {
namespace {

struct PublishedForms {
    EFI_HII_HANDLE packages = nullptr;
    DevicePath devicePath;
};
PublishedForms* published;

// All variables of the forms are UEFI variables, which the browser reads and writes by itself.
EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request, const char16_t** progress,
                                char16_t** results) {
    if (progress == nullptr || results == nullptr) return EFI_INVALID_PARAMETER;
    *progress = request;
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI RouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                              const char16_t** progress) {
    if (configuration == nullptr || progress == nullptr) return EFI_INVALID_PARAMETER;
    *progress = configuration;
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID questionId,
                           uint8_t, EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*) {
    if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    switch (questionId) {
    case question::kCreateBootOption: return CreateOption(OptionKind::Boot, published->packages);
    case question::kCreateDriverOption: return CreateOption(OptionKind::Driver, published->packages);
    case question::kUserProfile: return OpenUserProfile();
    default: return EFI_UNSUPPORTED;
    }
}

EFI_HII_CONFIG_ACCESS_PROTOCOL configAccess = {ExtractConfig, RouteConfig, Callback};

std::vector<std::string> OfferedLanguages() {
    std::vector<std::string> codes(1);
    for (const char character : std::string_view(kLanguageCodes)) {
        if (character == ';') {
            codes.emplace_back();
        } else {
            codes.back() += character;
        }
    }
    return codes;
}

EFI_STATUS OfferLanguages() {
    RETURN_IF_ERROR(
        WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime, AsBytes(kLanguageCodes)));
    const auto offered = OfferedLanguages();
    const auto chosen = ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE_GUID);
    if (chosen && std::ranges::count(offered, AsciiIn(*chosen)) != 0) return EFI_SUCCESS;
    const std::string first = offered.front() + '\0';
    return WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, AsBytes(first));
}

EFI_STATUS CreateIfMissing(const VariableSeed& seed) {
    if (ReadVariable(seed.name, seed.guid).Status() != EFI_NOT_FOUND) return EFI_SUCCESS;
    return WriteVariable(seed.name, seed.guid, seed.attributes, seed.value);
}

// A full store must not keep setup from opening, so a failure here is reported and the rest goes on.
EFI_STATUS CreateVariables() {
    constexpr BoardItemControl kItems = {.bootMenuHotKey = 1, .keepSetupHint = 1, .internetUpdate = 1};
    std::vector<EFI_STATUS> results = {
        OfferLanguages(),
        CreateIfMissing({kBoardItemControlName, kBoardItemControlGuid, kStoredRuntime, AsBytes(kItems)}),
        WriteVariable(kStandardDefaultsName, kDefaultStoresGuid, kVolatileBootOnly, kStandardDefaultStore),
        WriteVariable(kManufacturingDefaultsName, kDefaultStoresGuid, kVolatileBootOnly, kManufacturingDefaultStore),
    };
    for (const VariableSeed& seed : kVariableSeeds) results.push_back(CreateIfMissing(seed));
    const auto failure = std::ranges::find_if(results, [](EFI_STATUS status) { return EFI_ERROR(status); });
    return failure == results.end() ? EFI_SUCCESS : *failure;
}

EFI_STATUS PublishForms() {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    if (database == nullptr) return EFI_NOT_FOUND;

    published = new PublishedForms;
    published->devicePath.Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(kMainFormSetGuid));
    EFI_HANDLE driver = nullptr;
    RETURN_IF_ERROR(InstallProtocol(driver, *published->devicePath.Get()));
    RETURN_IF_ERROR(InstallProtocol(driver, configAccess));
    const auto* list = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(kFormsPackageList);
    return database->NewPackageList(database, list, driver, &published->packages);
}

}  // namespace

EFI_STATUS InstallMainForms() {
    const EFI_STATUS variables = CreateVariables();
    RETURN_IF_ERROR(PublishForms());
    // The release that the firmware's build sets, as the driver's own pages give it.
    SetFormText(text::kBiosVersion, u"" FOYER_VERSION_MAJOR FOYER_VERSION_MINOR);
    SetFormText(text::kBuildDate, u"" FOYER_RELEASE_DATE);
    SetFormText(text::kProcessorName, ProcessorName().c_str());
    SetFormText(text::kMemorySize, (UnsignedText(InstalledMemoryMb()) + u" MB").c_str());
    return variables;
}

void SetFormText(uint16_t token, const char16_t* text) {
    auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    if (strings == nullptr || published == nullptr) return;
    for (const std::string& language : OfferedLanguages()) {
        strings->SetString(strings, published->packages, token, language.c_str(), text, nullptr);
    }
}

}  // namespace foyer::board
