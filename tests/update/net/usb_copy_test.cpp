#include "update/net/usb_copy.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

class UsbCopy : public FirmwareTest {
protected:
    UsbCopy() : disk(AddDrive(DevicePath())), first(AddUsbDrive(u"ONE")), second(AddUsbDrive(u"TWO")) {
        first.Put(u"\\KRG1903.CAP", std::vector<uint8_t>(5000, 0xEE));  // an older, longer copy
        second.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", AsBytes(std::string_view("loader")));
    }

    Drive& disk;
    Drive& first;
    Drive& second;
};

TEST_F(UsbCopy, LandsWholeOnEveryUsbDriveAndOnNoDisk) {
    const std::vector<uint8_t> image(3000, 0x5A);
    EXPECT_EQ(CopyFileToUSB(u"KRG1903.CAP", image), EFI_SUCCESS);
    EXPECT_EQ(first.Get(u"\\KRG1903.CAP"), image);
    EXPECT_EQ(second.Get(u"\\KRG1903.CAP"), image);
    EXPECT_FALSE(disk.Get(u"\\KRG1903.CAP"));
}

// Paths as the board's xHCI and SATA controllers give them, the root bridge first.
TEST(UsbCopyTarget, IsAUsbPortOfAPciDeviceOfTheRootBridge) {
    constexpr uint8_t kRoot[] = {0xD0, 0x41, 0x03, 0x0A, 0, 0, 0, 0};
    constexpr uint8_t kDevice[] = {0, 0x1D};
    constexpr uint8_t kPort[] = {1, 0};
    constexpr uint8_t kSata[] = {0, 0, 0xFF, 0xFF, 0, 0};
    constexpr uint8_t kPartition[42] = {1};
    const auto path = [&](std::initializer_list<std::pair<uint8_t, uint8_t>> nodes) {
        DevicePath built;
        for (const auto& [type, subType] : nodes) {
            if (type == ACPI_DEVICE_PATH) built.Append(type, subType, kRoot);
            if (type == HARDWARE_DEVICE_PATH) built.Append(type, subType, kDevice);
            if (type == MESSAGING_DEVICE_PATH)
                built.Append(type, subType, subType == MSG_USB_DP ? Bytes(kPort) : kSata);
            if (type == MEDIA_DEVICE_PATH) built.Append(type, subType, kPartition);
        }
        return built;
    };
    constexpr std::pair<uint8_t, uint8_t> kAcpi{ACPI_DEVICE_PATH, ACPI_DP}, kPci{HARDWARE_DEVICE_PATH, HW_PCI_DP},
        kUsb{MESSAGING_DEVICE_PATH, MSG_USB_DP}, kSataPort{MESSAGING_DEVICE_PATH, MSG_SATA_DP},
        kHardDrive{MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP};
    EXPECT_TRUE(IsUsbCopyTarget(path({kAcpi, kPci, kUsb, kHardDrive})));
    EXPECT_TRUE(IsUsbCopyTarget(path({kAcpi, kPci, kUsb, kUsb, kHardDrive}))) << "behind a hub";
    EXPECT_TRUE(IsUsbCopyTarget(path({kAcpi, kPci, kUsb})));
    EXPECT_FALSE(IsUsbCopyTarget(path({kAcpi, kPci, kSataPort, kHardDrive})));
    EXPECT_FALSE(IsUsbCopyTarget(path({kAcpi, kPci, kPci, kUsb, kHardDrive}))) << "behind a PCI bridge";
    EXPECT_FALSE(IsUsbCopyTarget(path({kAcpi, kPci})));
    EXPECT_FALSE(IsUsbCopyTarget(DevicePath()));
}

TEST_F(UsbCopy, AnEntryNamedLikeABootFileStaysInTheRoot) {
    EXPECT_EQ(CopyFileToUSB(u"BOOTX64.EFI", AsBytes(std::string_view("image"))), EFI_SUCCESS);
    EXPECT_EQ(second.Get(u"\\EFI\\BOOT\\BOOTX64.EFI"), std::vector<uint8_t>({'l', 'o', 'a', 'd', 'e', 'r'}));
    for (const char16_t* path : {u"\\EFI\\BOOT\\BOOTX64.EFI", u"..\\X", u"fs0:X", u""}) {
        EXPECT_EQ(CopyFileToUSB(path, AsBytes(std::string_view("image"))), EFI_INVALID_PARAMETER);
    }
    EXPECT_EQ(second.Get(u"\\EFI\\BOOT\\BOOTX64.EFI"), std::vector<uint8_t>({'l', 'o', 'a', 'd', 'e', 'r'}));
}

TEST_F(UsbCopy, AFailingDriveIsReported) {
    for (Drive* failing : {&first, &second}) {
        failing->media.ReadOnly = true;
        EXPECT_TRUE(EFI_ERROR(CopyFileToUSB(u"KRG1903.CAP", AsBytes(std::string_view("image")))))
            << Narrow(failing->label);
        failing->media.ReadOnly = false;
    }
    EXPECT_EQ(second.Get(u"\\KRG1903.CAP"), std::vector<uint8_t>({'i', 'm', 'a', 'g', 'e'}))
        << "the other drive has its copy";
    second.Unplug();
    first.Unplug();
    EXPECT_EQ(CopyFileToUSB(u"KRG1903.CAP", AsBytes(std::string_view("image"))), EFI_NOT_FOUND);
}

}  // namespace
}  // namespace foyer::test
