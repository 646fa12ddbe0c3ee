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
