// The drivers that report on their health, as setup lists them, and the repair that choosing one asks for.
#include "boot/driver_health.h"

#include <gmock/gmock.h>

#include "base/protocol.h"
#include "tests/support/driver.h"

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
}

TEST(DriverHealth, AnUnhealthyControllerIsListedAndRepaired) {
    StartDriver("without=pointer unhealthy-driver");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Repair Required");
    EXPECT_EQ(DriverHealthDriverLine(1), std::nullopt);

    ASSERT_EQ(RefreshDriverHealthCount(0), EFI_SUCCESS);
    EXPECT_EQ(VariableAs<uint64_t>(u"DrvHealthCtrlCnt", kCountGuid), 1u);
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Repair Required");
    EXPECT_EQ(DriverHealthControllerLine(1), std::nullopt);

    ProcessDriverHealthEntry(ControlRecord{}, 0);
    EXPECT_THAT(DebugLog(), testing::HasSubstr("health: controller repaired"));
    EXPECT_EQ(DriverHealthControllerLine(0), u"Storage Controller     Healthy");
    EXPECT_EQ(DriverHealthDriverLine(0), u"Foyer Storage Driver     Healthy");
}

}  // namespace
}  // namespace foyer::test
