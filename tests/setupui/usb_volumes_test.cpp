#include "setupui/files/usb_volumes.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;

constexpr uint8_t kCdrom[24] = {};

DevicePath OnPort(uint8_t type, uint8_t subType) {
    constexpr uint32_t kRootBridge[] = {EISA_PNP_ID(0x0A03), 0};
    constexpr uint8_t kController[] = {0, 0x17};
    constexpr uint8_t kPort[6] = {};
    DevicePath path;
    path.Append(ACPI_DEVICE_PATH, ACPI_DP, AsBytes(kRootBridge)).Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, kController);
    return path.Append(type, subType, kPort);
}

// A SATA disk as volume 0, a USB stick as volume 1, and a CD-ROM in a USB drive as volume 2.
class UsbVolumes : public FirmwareTest {
protected:
    UsbVolumes()
        : disk(AddDrive(OnPort(MESSAGING_DEVICE_PATH, MSG_SATA_DP))),
          stick(AddUsbDrive()),
          cdrom(AddDrive(OnPort(MESSAGING_DEVICE_PATH, MSG_USB_DP).Append(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, kCdrom),
                         true)) {
        stick.Put(u"\\updates\\new.CAP", AsBytes(std::string_view("image")));
        stick.Put(u"\\old.cap", AsBytes(std::string_view("old")));
        stick.Put(u"\\notes.txt", AsBytes(std::string_view("notes")));
    }

    Drive& disk;
    Drive& stick;
    Drive& cdrom;
};

TEST_F(UsbVolumes, AreNumberedInOneListThatTheirLabelsShowToo) {
    const UsbVolumeList list = ScanUsbVolumes();
    ASSERT_GE(list.volumes.size(), 3u);
    EXPECT_FALSE(list.volumes[0].onUsb);
    EXPECT_TRUE(list.volumes[1].onUsb);
    EXPECT_FALSE(list.volumes[2].onUsb) << "a CD-ROM is no USB volume, though its drive is";
    ASSERT_EQ(list.usbVolumes.size(), 1u);
    EXPECT_EQ(list.usbVolumes[0].name, u"fs1:\\");
    EXPECT_EQ(list.usbVolumes[0].usbLabel, u"fs1:\\ [USB 64 MB]") << "the same number as the path's";
    EXPECT_EQ(list.volumes[1].label, u"fs1:\\ [64 MB]");
}

TEST_F(UsbVolumes, OpenOnlyWhatTheListHas) {
    const UsbVolumeList list = ScanUsbVolumes();
    EXPECT_TRUE(OpenUsbFile(list, u"fs1:\\updates\\new.CAP"));
    for (std::u16string_view path :
         {u"fs9:\\old.cap", u"fs18446744073709551617:\\old.cap", u"fs1:old.cap", u"old.cap"}) {
        EXPECT_FALSE(OpenUsbFile(list, path)) << Narrow(path);
    }
    EXPECT_EQ(VolumeNumberFromPath(u"fs18446744073709551617:\\"), std::nullopt);
}

TEST_F(UsbVolumes, ListAFolderByItsPatterns) {
    const auto listing = ListUsbDirectory(ScanUsbVolumes(), u"fs1:\\", {u".CAP", u".cap"});
    ASSERT_TRUE(listing);
    std::vector<std::u16string> names;
    for (const FileInfo& entry : *listing) names.push_back(entry.name);
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre(u"old.cap", u"updates"));
}

// A drive that fails to read its folder part-way: what was read before stays listed.
TEST_F(UsbVolumes, AFolderThatFailsPartWayListsWhatCameBefore) {
    constexpr size_t kReadsOfTwoEntries = 4;  // each entry is asked for its size first
    FailCalls(Service::ReadFile, EFI_DEVICE_ERROR, {.skip = kReadsOfTwoEntries, .times = 1});
    const auto listing = ListUsbDirectory(ScanUsbVolumes(), u"fs1:\\", {u".CAP", u".cap"});
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->size(), 1u);
}

TEST_F(UsbVolumes, AWriteThatDoesNotReachTheDriveFails) {
    const UsbVolumeList list = ScanUsbVolumes();
    auto file = CreateUsbFile(list, u"fs1:\\capture.bmp");
    ASSERT_TRUE(file);
    stick.capacity = 0;  // full: nothing more fits
    EXPECT_TRUE(EFI_ERROR(WriteUsbFile(*file, AsBytes(std::string_view("picture")))));
}

TEST_F(UsbVolumes, AReplacedFileIsOnlyGoneOnceTheNewOneIsWhole) {
    const UsbVolumeList list = ScanUsbVolumes();
    EXPECT_EQ(ReplaceUsbFile(list, u"fs1:\\updates\\new.CAP", AsBytes(std::string_view("newer"))), EFI_SUCCESS);
    EXPECT_EQ(stick.Get(u"updates\\new.CAP"), std::vector<uint8_t>({'n', 'e', 'w', 'e', 'r'}));
    stick.capacity = 0;
    EXPECT_TRUE(EFI_ERROR(ReplaceUsbFile(list, u"fs1:\\updates\\new.CAP", AsBytes(std::string_view("newest")))));
    EXPECT_EQ(stick.Get(u"updates\\new.CAP"), std::vector<uint8_t>({'n', 'e', 'w', 'e', 'r'}));
    EXPECT_THAT(stick.List(u"updates"), ElementsAre(u"new.CAP"));
}

TEST(FolderSteps, GoDownAndUpWithinTheVolumeAndTheLimit) {
    const auto step = [](std::u16string_view path, std::u16string name, size_t capacity = 349) {
        FileInfo directory{.header = {.Attribute = EFI_FILE_DIRECTORY}, .name = std::move(name)};
        return FolderAfter(path, directory, capacity);
    };
    EXPECT_EQ(step(u"fs1:\\", u"a"), u"fs1:\\a\\");
    EXPECT_EQ(step(u"fs1:\\a\\b\\", u".."), u"fs1:\\a\\");
    EXPECT_EQ(step(u"fs1:\\a\\", u".."), u"fs1:\\");
    EXPECT_EQ(step(u"fs1:\\", u".."), u"fs1:\\");
    EXPECT_EQ(step(u"fs1:\\", u"abc", 8), std::nullopt);
    EXPECT_EQ(step(u"fs1:\\", u"abc", 9), u"fs1:\\abc\\");
}

}  // namespace
}  // namespace foyer::test
