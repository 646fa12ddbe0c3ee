// Another driver, as the engine meets it: a package list with forms and strings, one buffer of settings behind a
// configuration-access protocol, and a record of the callbacks that it gets.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/device_path.h"
#include "tests/support/ifr_builder.h"

namespace foyer::test {

class FormDriver {
public:
    using Strings = std::map<EFI_STRING_ID, std::u16string>;

    struct Call {
        EFI_BROWSER_ACTION action;
        uint16_t questionId;
        uint64_t value;  // its first eight bytes

        bool operator==(const Call&) const = default;
    };
    using Answer = std::function<EFI_STATUS(const Call&, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&)>;

    // The GUID names the package list and the driver's device path.
    explicit FormDriver(const EFI_GUID& guid);
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    // The first call adds the package list; later ones replace its forms.
    void Publish(const ifr::Ops& formSet, const Strings& strings = {});
    void Withdraw();

    EFI_HII_HANDLE Handle() const { return list_; }
    std::u16string DevicePathText() const { return path_.Text(); }

    std::vector<uint8_t> storage;  // serves every buffer varstore of the forms
    std::vector<Call> calls;
    Answer answer;  // without one, every callback succeeds

private:
    struct Access : EFI_HII_CONFIG_ACCESS_PROTOCOL {
        FormDriver* driver;
    };

    static FormDriver& Of(EFI_HII_CONFIG_ACCESS_PROTOCOL* access);
    static EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const char16_t* request,
                                           const char16_t** progress, char16_t** results);
    static EFI_STATUS EFIAPI RouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const char16_t* configuration,
                                         const char16_t** progress);
    static EFI_STATUS EFIAPI Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, EFI_BROWSER_ACTION action,
                                      EFI_QUESTION_ID questionId, uint8_t type, EFI_IFR_TYPE_VALUE* value,
                                      EFI_BROWSER_ACTION_REQUEST* request);

    EFI_GUID guid_;
    Access access_{};
    DevicePath path_;
    EFI_HANDLE handle_ = nullptr;
    EFI_HII_HANDLE list_ = nullptr;
};

}  // namespace foyer::test
