#include "board/platform/health_driver.h"

#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/protocol.h"
#include "base/result.h"
#include "board/log.h"
#include "board/options.h"
#include "uefi/driver_model.h"
#include "uefi/hii.h"
#include "uefi/hii_packages.h"
#include "uefi/ifr.h"

namespace foyer::board {
namespace {

struct HealthDriver {
    EFI_HANDLE driver = nullptr, controller = nullptr;
    bool repaired = false;
    bool wantsConfiguration = false;  // instead of a repair
    EFI_HII_HANDLE form = nullptr;    // where it is configured
};

HealthDriver board;

constexpr EFI_GUID kConfigurationFormSet = "3F8C2A71-5D04-4B9E-8E16-A7C3920D4B58"_guid;

// The driver's own form, in English: a title and the line that says what it wants.
std::vector<uint8_t> ConfigurationPackageList() {
    enum : EFI_STRING_ID { kTitle = 1, kHelp, kLine };
    const std::u16string_view texts[] = {u"Storage Controller Setup", u"The storage controller's own settings.",
                                         u"The controller's settings are kept on this page."};
    const auto header = [](uint8_t code, size_t size, bool scope) {
        return EFI_IFR_OP_HEADER{code, static_cast<uint8_t>(size), scope};
    };
    ByteWriter ifr;
    ifr.Write(EFI_IFR_FORM_SET{header(EFI_IFR_FORM_SET_OP, sizeof(EFI_IFR_FORM_SET) + sizeof(EFI_GUID), true),
                               kConfigurationFormSet, kTitle, kHelp, 1})
        .Guid(EFI_HII_PLATFORM_SETUP_FORMSET_GUID)
        .Write(EFI_IFR_FORM{header(EFI_IFR_FORM_OP, sizeof(EFI_IFR_FORM), true), 1, kTitle})
        .Write(EFI_IFR_TEXT{header(EFI_IFR_TEXT_OP, sizeof(EFI_IFR_TEXT), false), {kLine, kHelp}, 0})
        .Write(header(EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), false))
        .Write(header(EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), false));

    ByteWriter strings;
    for (const std::u16string_view text : texts) strings.U8(EFI_HII_SIBT_STRING_UCS2).Utf16z(text);
    strings.U8(EFI_HII_SIBT_END);
    constexpr char kLanguage[] = "en-US";
    constexpr uint32_t kStringHeader = sizeof(EFI_HII_STRING_PACKAGE_HDR) + sizeof kLanguage;

    const uint32_t formsSize = sizeof(EFI_HII_PACKAGE_HEADER) + ifr.View().size();
    const auto stringsSize = static_cast<uint32_t>(kStringHeader + strings.View().size());
    ByteWriter list;
    list.Write(EFI_HII_PACKAGE_LIST_HEADER{kConfigurationFormSet,
                                           static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + formsSize +
                                                                 stringsSize + sizeof(EFI_HII_PACKAGE_HEADER))})
        .Write(EFI_HII_PACKAGE_HEADER{formsSize, EFI_HII_PACKAGE_FORMS})
        .Bytes(ifr.View())
        .Write(EFI_HII_STRING_PACKAGE_HDR{
            {stringsSize, EFI_HII_PACKAGE_STRINGS}, kStringHeader, kStringHeader, {}, kTitle})
        .Asciiz(kLanguage)
        .Bytes(strings.View())
        .Write(EFI_HII_PACKAGE_HEADER{sizeof(EFI_HII_PACKAGE_HEADER), EFI_HII_PACKAGE_END});
    return std::vector<uint8_t>(list.View().begin(), list.View().end());
}

EFI_STATUS PublishConfigurationForm() {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    if (database == nullptr) return EFI_NOT_FOUND;
    static const std::vector<uint8_t> list = ConfigurationPackageList();
    static DevicePath path = DevicePath().Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(kConfigurationFormSet));
    EFI_HANDLE formsHandle = nullptr;
    RETURN_IF_ERROR(InstallProtocol(formsHandle, *path.Get()));
    return database->NewPackageList(database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()),
                                    formsHandle, &board.form);
}

EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                  EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                  EFI_HII_HANDLE* form) {
    if (status == nullptr) return EFI_INVALID_PARAMETER;
    if (child != nullptr || (controller != nullptr && controller != board.controller)) return EFI_UNSUPPORTED;
    *status = board.repaired             ? EfiDriverHealthStatusHealthy
              : board.wantsConfiguration ? EfiDriverHealthStatusConfigurationRequired
                                         : EfiDriverHealthStatusRepairRequired;
    if (messages != nullptr) *messages = nullptr;
    if (form != nullptr) *form = *status == EfiDriverHealthStatusConfigurationRequired ? board.form : nullptr;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                         EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
    if (controller != board.controller || child != nullptr) return EFI_UNSUPPORTED;
    board.repaired = true;
    Log("health: controller repaired");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char*, const char16_t** name) {
    *name = u"Foyer Storage Driver";
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child, const char*,
                                    const char16_t** name) {
    if (controller != board.controller || child != nullptr) return EFI_UNSUPPORTED;
    *name = u"Storage Controller";
    return EFI_SUCCESS;
}

EFI_DRIVER_HEALTH_PROTOCOL health = {GetHealthStatus, Repair};
EFI_COMPONENT_NAME2_PROTOCOL names = {GetDriverName, GetControllerName, "en-US;fr-FR"};

// Something for the driver to manage.
struct ControllerMark {
    static constexpr EFI_GUID kGuid = "4E1B93D7-2C68-4A05-B8F1-7D3A60C29E58"_guid;
} mark;

}  // namespace

EFI_STATUS InstallHealthDriver() {
    const std::optional<std::string_view> option = Option("unhealthy-driver");
    if (!option) return EFI_SUCCESS;
    if (*option == "configure") {
        board.wantsConfiguration = true;
        RETURN_IF_ERROR(PublishConfigurationForm());
    }
    RETURN_IF_ERROR(InstallProtocol(board.driver, health));
    RETURN_IF_ERROR(InstallProtocol(board.driver, names));
    return InstallProtocol(board.controller, mark);
}

}  // namespace foyer::board
