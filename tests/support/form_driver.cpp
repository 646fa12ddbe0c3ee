/*
 * Plays a driver that owns a form set, with `storage` as the block behind its settings. The
 * constructor installs a device path and the configuration access on one handle, and Publish ties
 * the package list to that handle. Calls then arrive through static functions, which find their
 * object again through Of. Extracting and routing are left to the firmware's routing protocol,
 * while callbacks are recorded and may be answered by the test.
 */
#include "tests/support/form_driver.h"

#include <utility>

#include "base/protocol.h"
#include "tests/firmware/hii.h"
#include "uefi/hii_packages.h"

namespace foyer::test {
namespace {

EFI_HII_CONFIG_ROUTING_PROTOCOL* Routing() {
    return LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
}

EFI_HII_DATABASE_PROTOCOL* Database() {
    return LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
}

}  // namespace

FormDriver::FormDriver(const EFI_GUID& guid) : guid_(guid) {
    access_.driver = this;
    access_.ExtractConfig = ExtractConfig;
    access_.RouteConfig = RouteConfig;
    access_.Callback = Callback;
    path_.Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(guid));
    // `handle_` is still null here, so this install creates the handle, and the next one adds to
    // it.
    InstallProtocol(handle_, *path_.Get());
    InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle_, access_);
}

void FormDriver::Publish(const ifr::Ops& formSet, const Strings& strings) {
    std::vector<Package> packages = {ifr::FormsPackage(formSet)};
    // A null list means that nothing is published, either at first or after Withdraw. Only this
    // branch uses `strings`; later calls ignore them.
    if (list_ == nullptr) {
        packages.push_back(MakeStringPackage("en-US", strings));
        list_ = AddPackageList(MakePackageList(guid_, packages), handle_);
        return;
    }
    const auto list = MakePackageList(guid_, packages);
    Database()->UpdatePackageList(Database(), list_, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()));
}

void FormDriver::Withdraw() {
    // Clearing `list_` lets a later Publish add a fresh list, strings included.
    Database()->RemovePackageList(Database(), std::exchange(list_, nullptr));
}

FormDriver& FormDriver::Of(EFI_HII_CONFIG_ACCESS_PROTOCOL* access) {
    // The cast holds because the interface installed is the `access_` member, whose type is
    // Access.
    return *static_cast<Access*>(access)->driver;
}

EFI_STATUS EFIAPI FormDriver::ExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const char16_t* request,
                                            const char16_t** progress, char16_t** results) {
    const auto& storage = Of(access).storage;
    return Routing()->BlockToConfig(Routing(), request, storage.data(), storage.size(), results, progress);
}

EFI_STATUS EFIAPI FormDriver::RouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const char16_t* configuration,
                                          const char16_t** progress) {
    auto& storage = Of(access).storage;
    // A copy, because the routing protocol may write a size back; the vector keeps its own length.
    size_t size = storage.size();
    return Routing()->ConfigToBlock(Routing(), configuration, storage.data(), &size, progress);
}

EFI_STATUS EFIAPI FormDriver::Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, EFI_BROWSER_ACTION action,
                                       EFI_QUESTION_ID questionId, uint8_t, EFI_IFR_TYPE_VALUE* value,
                                       EFI_BROWSER_ACTION_REQUEST* request) {
    FormDriver& driver = Of(access);
    const Call call = {.action = action, .questionId = questionId, .value = *LoadAt<uint64_t>(AsBytes(*value))};
    // Recorded before the answer runs, so the answer already finds this call in `calls`.
    driver.calls.push_back(call);
    return driver.answer ? driver.answer(call, *value, *request) : EFI_SUCCESS;
}

}  // namespace foyer::test
