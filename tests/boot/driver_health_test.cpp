// The drivers that report on their health, as setup lists them, and the repair that choosing one asks for.
#include "boot/driver_health.h"

#include <cstdio>
#include <cstring>
#include <gmock/gmock.h>
#include <map>

#include "base/protocol.h"
#include "engine/forms/tables.h"
#include "tests/firmware/guest.h"
#include "tests/support/driver.h"
#include "tests/support/form_driver.h"

namespace foyer::test {
namespace {

constexpr EFI_GUID kCountGuid = "B2E7C41D-58A3-4F96-8D0B-61C9E35A27F4"_guid;
constexpr EFI_GUID kVendor = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_guid;

// A node from its record, whose header says only the type and the sub-type.
template <typename Node>
DevicePath Path(uint8_t type, uint8_t subType, const Node& node) {
    return DevicePath().Append(type, subType, AsBytes(node).subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)));
}

TEST(DriverHealth, PathsOfDriversWithoutANameHaveAShortForm) {
    HARDDRIVE_DEVICE_PATH mbr{.PartitionNumber = 2, .Signature = {0x78, 0x56, 0x34, 0x12}, .SignatureType = 1};
    HARDDRIVE_DEVICE_PATH gpt{.PartitionNumber = 1, .SignatureType = 2};
    CopyBytes(std::span<uint8_t>(gpt.Signature), AsBytes(kVendor));
    const HARDDRIVE_DEVICE_PATH other{.PartitionNumber = 3, .MBRType = 1, .SignatureType = 0};
    const struct {
        DevicePath path;
        std::u16string_view text;
    } cases[] = {
        {Path(HARDWARE_DEVICE_PATH, HW_PCI_DP, PCI_DEVICE_PATH{.Function = 2, .Device = 0x1F}), u"PCI(1F|2)\\"},
        {Path(HARDWARE_DEVICE_PATH, HW_PCCARD_DP, PCCARD_DEVICE_PATH{.FunctionNumber = 0xA}), u"Pccard(Socket a)\\"},
        {Path(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, VENDOR_DEVICE_PATH{.Guid = kVendor}),
         u"VenHw(0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0)\\"},
        {Path(ACPI_DEVICE_PATH, ACPI_DP, ACPI_HID_DEVICE_PATH{.HID = EISA_PNP_ID(0x0A03)}), u""},
        {Path(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, ATAPI_DEVICE_PATH{.PrimarySecondary = 1}), u"ATA(Sec,Ma)\\"},
        {Path(MESSAGING_DEVICE_PATH, MSG_SCSI_DP, SCSI_DEVICE_PATH{.Pun = 0x1B, .Lun = 2}), u"SCSI(1b,2)\\"},
        {Path(MESSAGING_DEVICE_PATH, MSG_USB_DP, USB_DEVICE_PATH{.ParentPortNumber = 3, .InterfaceNumber = 1}),
         u"USB(3,1)\\"},
        {Path(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, mbr), u"HD(Part2,Sig12345678)"},
        {Path(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, gpt), u"HD(Part1,Sig0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0)"},
        {Path(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, other), u"HD(Part3,MBRType=01,SigType=00)"},
        {Path(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, CDROM_DEVICE_PATH{.BootEntry = 0xC}), u"CDROM(Entryc)\\"},
        {DevicePath().AppendFile(u"\\EFI\\Tool.efi"), u"\\EFI\\Tool.efi"},
        {DevicePath().Append(MESSAGING_DEVICE_PATH, MSG_URI_DP, {}), u"DevicePath(Type 3, SubType 18)"},
        // Too short for its record.
        {DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, {}), u"DevicePath(Type 1, SubType 1)"},
        // Two instances.
        {DevicePath()
             .Append(Path(HARDWARE_DEVICE_PATH, HW_PCI_DP, PCI_DEVICE_PATH{.Device = 1}))
             .Append(END_DEVICE_PATH_TYPE, END_INSTANCE_DEVICE_PATH_SUBTYPE, {})
             .Append(Path(HARDWARE_DEVICE_PATH, HW_PCI_DP, PCI_DEVICE_PATH{.Device = 2})),
         u"PCI(1|0)\\|PCI(2|0)\\"},
    };
    for (const auto& [path, text] : cases) EXPECT_EQ(DevicePathToText(path), text);

    DevicePath deep;
    for (int i = 0; i < 100; ++i) deep.Append(Path(HARDWARE_DEVICE_PATH, HW_PCI_DP, PCI_DEVICE_PATH{.Device = 0x10}));
    EXPECT_EQ(DevicePathToText(deep).size(), 511u);
}

struct HandleFiller {
    static constexpr EFI_GUID kGuid = "1E6B3F08-5C27-4A91-B0D4-83F5E2A7C619"_guid;
};

TEST(DriverHealth, ADriverWithoutANameIsListedByItsPath) {
    StartDriver("without=pointer");
    static const EFI_DRIVER_HEALTH_PROTOCOL health = {
        [](auto*, EFI_HANDLE, EFI_HANDLE, EFI_DRIVER_HEALTH_STATUS* status, auto**, auto*) EFIAPI {
            *status = EfiDriverHealthStatusHealthy;
            return EFI_SUCCESS;
        },
        [](auto*, EFI_HANDLE, EFI_HANDLE, auto) EFIAPI { return EFI_SUCCESS; },
    };
    static const DevicePath path = DevicePath()
                                       .Append(Path(ACPI_DEVICE_PATH, ACPI_DP, ACPI_HID_DEVICE_PATH{}))
                                       .Append(Path(HARDWARE_DEVICE_PATH, HW_PCI_DP, PCI_DEVICE_PATH{.Device = 3}));
    EFI_HANDLE driver = nullptr;
    ASSERT_EQ(InstallProtocol(driver, health), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(driver, *path.Get()), EFI_SUCCESS);
    EXPECT_EQ(DriverHealthDriverLine(0), u"PCI(3|0)\\     Healthy");

    // Without a path either, by its handle in lower-case hexadecimal: one whose number has a letter in it.
    static const HandleFiller filler{};
    EFI_HANDLE bare = nullptr;
    char digits[32] = "";
    while (std::strpbrk(digits, "abcdef") == nullptr) {
        bare = nullptr;
        ASSERT_EQ(InstallProtocol(bare, filler), EFI_SUCCESS);
        std::snprintf(digits, sizeof digits, "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(bare)));
    }
    ASSERT_EQ(InstallProtocol(bare, health), EFI_SUCCESS);
    EXPECT_EQ(DriverHealthDriverLine(1),
              u"Driver At Handle " + std::u16string(digits, digits + std::strlen(digits)) + u"     Healthy");
}

TEST(DriverHealth, AnUnhealthyControllerIsListedAndRepaired) {
    StartDriver("without=pointer unhealthy-driver");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Repair Required");
    EXPECT_EQ(DriverHealthDriverLine(1), std::nullopt);

    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    EXPECT_EQ(VariableAs<uint64_t>(u"DrvHealthCtrlCnt", kCountGuid), 1u);
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Repair Required");
    EXPECT_EQ(DriverHealthControllerLine(1), std::nullopt);

    ControlRecord entry;
    ProcessDriverHealthEntry(entry, 0);
    EXPECT_THAT(DebugLog(), testing::HasSubstr("health: controller repaired"));
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Healthy");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Healthy");
}

// A driver of two controllers, the second with a child, each in the health that the test gives it.
struct SickDriver {
    struct Mark {
        static constexpr EFI_GUID kGuid = "6C2E0F41-93B7-4D58-A1E6-2B7D84C05F93"_guid;
    };
    using Key = std::pair<EFI_HANDLE, EFI_HANDLE>;

    SickDriver() {
        self = this;
        InstallProtocol(driver, health);
        InstallProtocol(driver, binding);
        for (EFI_HANDLE* handle : {&first, &second, &child}) InstallProtocol(*handle, mark);
        binding.DriverBindingHandle = driver;
        void* opened = nullptr;
        BootServices().OpenProtocol(second, &Mark::kGuid, &opened, driver, second, EFI_OPEN_PROTOCOL_BY_DRIVER);
    }

    static EFI_STATUS EFIAPI Status(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                    EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                    EFI_HII_HANDLE* form) {
        const auto known = self->health_.find({controller, child});
        if (known == self->health_.end()) return EFI_UNSUPPORTED;
        *status = known->second;
        if (messages) *messages = nullptr;
        if (form) *form = *status == EfiDriverHealthStatusConfigurationRequired ? self->form : nullptr;
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                    EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
        self->calls.push_back(controller == self->first ? "repair first" : "repair other");
        self->health_[{controller, child}] = EfiDriverHealthStatusHealthy;
        return EFI_SUCCESS;
    }

    void Set(EFI_DRIVER_HEALTH_STATUS firstHealth, EFI_DRIVER_HEALTH_STATUS secondHealth,
             EFI_DRIVER_HEALTH_STATUS childHealth) {
        health_ = {{{first, nullptr}, firstHealth}, {{second, nullptr}, secondHealth}, {{second, child}, childHealth}};
    }

    static inline SickDriver* self = nullptr;
    EFI_DRIVER_HEALTH_PROTOCOL health = {Status, Repair};
    EFI_DRIVER_BINDING_PROTOCOL binding = {
        .Supported = [](auto*, EFI_HANDLE controller, auto*)
                         EFIAPI { return controller == self->second ? EFI_SUCCESS : EFI_UNSUPPORTED; },
        .Start =
            [](auto*, EFI_HANDLE, auto*) EFIAPI {
                self->calls.push_back("start");
                return EFI_SUCCESS;
            },
        .Stop =
            [](auto*, EFI_HANDLE, size_t, EFI_HANDLE*) EFIAPI {
                self->calls.push_back("stop");
                return EFI_SUCCESS;
            },
    };
    Mark mark;
    EFI_HANDLE driver = nullptr, first = nullptr, second = nullptr, child = nullptr;
    EFI_HII_HANDLE form = nullptr;
    std::vector<std::string> calls;

private:
    std::map<Key, EFI_DRIVER_HEALTH_STATUS> health_;
};

class SickDriverTest : public DriverTest {
protected:
    SickDriverTest() {
        StartDriver("without=pointer");
        sick.Set(EfiDriverHealthStatusRepairRequired, EfiDriverHealthStatusHealthy, EfiDriverHealthStatusHealthy);
    }

    // The driver's box, answered with Enter (its first button) or Esc.
    void Choose(size_t node, std::u16string_view question, Key answer) {
        Guest guest([node] {
            ControlRecord entry;
            ProcessDriverHealthEntry(entry, node);
        });
        ASSERT_TRUE(ScreenShows(question)) << ScreenDump();
        EXPECT_TRUE(ScreenShows(u"Driver Health") && ScreenShows(u"Cancel")) << ScreenDump();
        guest.Press(answer);
        guest.Finish();
        reset = guest.ResetType();
    }

    SickDriver sick;
    std::optional<EFI_RESET_TYPE> reset;
};

TEST_F(SickDriverTest, EachControllerAndChildIsANode) {
    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    EXPECT_EQ(VariableAs<uint64_t>(u"DrvHealthCtrlCnt", kCountGuid), 3u);
    for (size_t node = 0; node < 3; ++node) EXPECT_TRUE(DriverHealthControllerLine(node)) << node;
    EXPECT_TRUE(DriverHealthControllerLine(0)->ends_with(u"     Repair Required"));
    EXPECT_EQ(DriverHealthControllerLine(3), std::nullopt);
}

TEST_F(SickDriverTest, AReconnectIsAskedWithOkAndCancel) {
    sick.Set(EfiDriverHealthStatusHealthy, EfiDriverHealthStatusReconnectRequired, EfiDriverHealthStatusHealthy);
    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    ASSERT_TRUE(DriverHealthControllerLine(1));
    Choose(1, u"Proceed with Reconnecting the Controller", CHAR_CARRIAGE_RETURN);
    EXPECT_THAT(sick.calls, testing::ElementsAre("stop", "start"));

    sick.calls.clear();
    Choose(1, u"Proceed with Reconnecting the Controller", Scan(SCAN_ESC));
    EXPECT_THAT(sick.calls, testing::IsEmpty());
}

TEST_F(SickDriverTest, ARebootRepairsEveryNodeThatNeedsItFirst) {
    sick.Set(EfiDriverHealthStatusRepairRequired, EfiDriverHealthStatusHealthy, EfiDriverHealthStatusRebootRequired);
    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    Choose(2, u"Proceed with Sytem Reboot", Scan(SCAN_ESC));
    EXPECT_THAT(sick.calls, testing::IsEmpty());
    EXPECT_EQ(reset, std::nullopt);

    Choose(2, u"Proceed with Sytem Reboot", CHAR_CARRIAGE_RETURN);
    EXPECT_THAT(sick.calls, testing::ElementsAre("repair first"));
    EXPECT_EQ(reset, EfiResetCold);
}

TEST_F(SickDriverTest, AConfigurationIsDoneOnTheDriversOwnForm) {
    constexpr EFI_GUID kDriversForms = "9A4F1C2E-7B30-4D86-A5E2-C81B0F3D6E47"_guid;
    FormDriver forms(kDriversForms);
    forms.Publish(ifr::FormSet(kDriversForms, ifr::Form(1, ifr::Text(2), 2)), {{2, u"Storage Settings"}});
    sick.form = forms.Handle();
    OpenForms();
    const auto driversPage = std::ranges::find(Tables().pages, sick.form, &PageRecord::handle);
    ASSERT_NE(driversPage, Tables().pages.end());
    driversPage->notListed = true;
    const auto entryPage = std::ranges::find_if(
        Tables().pages, [&](const PageRecord& page) { return page.handle != sick.form && !page.controls.empty(); });
    ASSERT_NE(entryPage, Tables().pages.end());
    // A row's own copy of its template, as the setup lists the controllers.
    ControlRecord row = entryPage->controls.front();
    ControlRecord* entry = &row;

    // A failed entry shows its messages only, whatever the driver says by then.
    sick.Set(EfiDriverHealthStatusHealthy, EfiDriverHealthStatusFailed, EfiDriverHealthStatusHealthy);
    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    ASSERT_TRUE(DriverHealthControllerLine(1));
    sick.Set(EfiDriverHealthStatusHealthy, EfiDriverHealthStatusConfigurationRequired, EfiDriverHealthStatusHealthy);
    ProcessDriverHealthEntry(*entry, 1);
    EXPECT_TRUE(driversPage->notListed);

    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    ASSERT_TRUE(DriverHealthControllerLine(1));
    ProcessDriverHealthEntry(*entry, 1);
    EXPECT_EQ(entry->destination, driversPage->number);
    EXPECT_EQ(driversPage->parent, entry->page);
    EXPECT_FALSE(driversPage->notListed);
}

}  // namespace
}  // namespace foyer::test
