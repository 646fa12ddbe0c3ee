#include "base/byte_writer.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "boot/options/boot_entries.h"
#include "boot/options/boot_popup.h"
#include "boot/options/discovery.h"
#include "boot/options/launch.h"
#include "boot/options/port_names.h"
#include "boot/post/post_manager.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "foyer/boot_protocols.h"
#include "foyer/boot_variables.h"
#include "tests/support/boot_machine.h"
#include "uefi/boot_manager.h"
#include "uefi/driver_model.h"
#include "uefi/file_system.h"
#include "uefi/pci.h"
#include "uefi/unicode_collation.h"
#include "uefi/usb_io.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Options = BootMachineTest;

void PutOption(std::u16string_view name, const DevicePath& path, std::u16string_view description = u"System") {
    PutVariable(name, EFI_GLOBAL_VARIABLE_GUID, LoadOptionBytes(description, path, LOAD_OPTION_ACTIVE));
}

// A disk with one partition, on a channel of a controller: SATA unless said otherwise.
struct SataDisk {
    SataDisk(uint32_t id, uint8_t pciDevice, uint8_t pciFunction, uint16_t port, uint8_t bus = MSG_SATA_DP,
             uint8_t ideDevice = 0)
        : controllerId(id), channel(port), device(ideDevice) {
        // Behind a bridge of its own, so that each controller has its own path.
        static uint8_t bridges = 0;
        controllerPath.Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, std::array{uint8_t{0}, ++bridges});
        controllerPath.Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, std::array{pciFunction, pciDevice});
        EFI_HANDLE controller = nullptr;
        InstallProtocol(controller, *controllerPath.Get());
        InstallProtocol(controller, pciIo);

        DevicePath path = controllerPath;
        ByteWriter busNode;
        if (bus == MSG_NVME_NAMESPACE_DP)
            busNode.U32(1).U64(0);
        else if (bus == MSG_ATAPI_DP)
            busNode.U8(static_cast<uint8_t>(port)).U8(ideDevice).U16(0);
        else
            busNode.U16(port).U32(0);
        whole = &AddDrive(path.Append(MESSAGING_DEVICE_PATH, bus, busNode.View()));
        InstallProtocol(whole->handle, info);
        HARDDRIVE_DEVICE_PATH node = {.PartitionNumber = 1,
                                      .Signature = {bridges, pciDevice, pciFunction, uint8_t(port), ideDevice}};
        shortPath.Append(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, AsBytes(node).subspan(sizeof node.Header));
        partition = &AddDrive(path.Append(shortPath));
        partition->media.LogicalPartition = true;
    }

    static EFI_STATUS EFIAPI ReadId(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t, size_t, void* id) {
        *static_cast<uint32_t*>(id) = *reinterpret_cast<uint32_t*>(self + 1);
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
        *channel = reinterpret_cast<uint32_t*>(self + 1)[0];
        *device = reinterpret_cast<uint32_t*>(self + 1)[1];
        return EFI_SUCCESS;
    }

    // Each protocol answers with the number that follows it.
    EFI_PCI_IO_PROTOCOL pciIo = {.Pci = {.Read = ReadId}};
    uint32_t controllerId;
    EFI_DISK_INFO_PROTOCOL info = {.WhichIde = WhichIde};
    uint32_t channel;
    uint32_t device;
    DevicePath controllerPath, shortPath;
    Drive *whole, *partition;
};

TEST_F(Options, DiscoveryListsEachSoundOptionOnceWithTheActiveOnesFirst) {
    for (const uint16_t number : {1, 2, 3, 4, 0xFFFF}) AddOption(number, Loader::Fails, number != 3);
    PutOption(u"boot000a", disk.path, u"Other spelling");
    PutOption(u"Boot000A", disk.path, u"Standard spelling");
    PutOption(u"Boot00G1", disk.path);
    PutOption(u"Boot00012", disk.path);
    PutVariable(u"Boot0002", kBootFlowGuid, VariableBytes(u"Boot0002"));
    std::vector<uint8_t> damaged = VariableBytes(u"Boot0001");
    damaged.resize(damaged.size() - 3);
    PutVariable(u"Boot0005", EFI_GLOBAL_VARIABLE_GUID, damaged);
    PutVariable(u"DriverOrder", EFI_GLOBAL_VARIABLE_GUID, AsBytes(uint16_t{9}));
    PutBootOrder({3, 4, 5, 4, 0x77, 1});
    Start();

    DiscoverBootOptions();
    const std::vector<uint16_t> order = StoredBootOrder();
    ASSERT_THAT(order, testing::UnorderedElementsAre(1, 2, 3, 4, 0xA, 0xFFFF));
    EXPECT_THAT((std::array{order[0], order[1], order.back()}), ElementsAre(4, 1, 3));
    EXPECT_TRUE(FindBootOptionRecord(0xA)->description.starts_with(u"Standard"));
    EXPECT_EQ(BootDisabledMarker(), 0xFFFE);
    EXPECT_EQ(VariableAs<uint16_t>(u"BootManager", kBootManagerGuid), 6);
    EXPECT_THAT(VariableBytes(u"DriverOrder"), IsEmpty());

    // The names are matched by the platform's collation; without it nothing is discovered.
    auto* collation = LocateProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>();
    ASSERT_NE(collation, nullptr);
    ASSERT_FALSE(EFI_ERROR(
        BootServices().UninstallProtocolInterface(LocateHandles(EFI_UNICODE_COLLATION2_PROTOCOL::kGuid).front(),
                                                  &EFI_UNICODE_COLLATION2_PROTOCOL::kGuid, collation)));
    EXPECT_EQ(DiscoverBootOptions(), EFI_NOT_FOUND);
    EXPECT_THAT(BootOptions().records, IsEmpty());
}

TEST_F(Options, AnEntryIndexNamesAndBootsTheSameOption) {
    for (const uint16_t number : {1, 2, 3}) AddOption(number, Loader::Returns, number != 1);
    PutBootOrder({3, 2});
    Start();
    DiscoverBootOptions();
    CurrentCache().SetCopy(var::kBootOrder, AsBytes(uint16_t{3}));  // shorter than the list of options

    for (size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(
            BootEntryName(index, EntryOrder::BootOrder)->starts_with(u"Option " + std::u16string(1, u"312"[index])));
        EXPECT_EQ(IsBootEntryDisabled(index, EntryOrder::BootOrder), index == 1);
        EXPECT_EQ(IsBootEntryDisabled(index, EntryOrder::BootOrder, DisabledBy::Order), index != 0);
        EXPECT_EQ(BootEntryByIndex(index, EntryOrder::BootOrder), EFI_SUCCESS);
    }
    EXPECT_THAT(events, ElementsAre("boot 3", "boot 1", "boot 2"));
    EXPECT_EQ(BootEntryByIndex(3), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(BootOptionByNumber(9), EFI_NOT_FOUND);
    EXPECT_THAT(VariableBytes(u"BootCurrent"), IsEmpty());
    EXPECT_FALSE(IsProtocolInstalled(kLaunchMarkerProtocol));
}

TEST_F(Options, OnlyAWholeDeviceFallsBackToTheRemovableMediaFile) {
    SataDisk sata(0, 0x1F, 2, 0);
    sata.whole->media.BlockSize = 512;
    sata.whole->media.LastBlock = 500107862016 / 512 - 1;
    sata.partition->Put(kRemovableMediaFile, MakeLoader(Loader::Returns));
    PutOption(u"Boot0001", sata.shortPath);
    PutOption(u"Boot0002", DevicePath(sata.shortPath).AppendFile(u"\\missing.efi"));
    PutOption(u"Boot0003", sata.partition->path, u"Disk  ");
    Start();
    DiscoverBootOptions();

    EXPECT_EQ(FindBootOptionRecord(3)->description, u"Disk (476940MB) ");
    EXPECT_EQ(BootOptionByNumber(1), EFI_SUCCESS);
    EXPECT_EQ(BootOptionByNumber(2), EFI_NOT_FOUND);
    EXPECT_THAT(DebugLog(), testing::HasSubstr("status 0x80000002 0x03051002"));
    EXPECT_EQ(BootFilePathOnAnyMedia(kRemovableMediaFile), EFI_SUCCESS);
    sata.partition->Unplug();
    EXPECT_EQ(BootOptionByNumber(1), EFI_NOT_FOUND);
    EXPECT_THAT(events, ElementsAre("boot 1", "boot"));
    EXPECT_EQ(LoadedImageCount(), 0u);
}

TEST_F(Options, AUsbHandleWithoutItsInterfaceIsPassedOver) {
    EFI_HANDLE usb = nullptr;
    ASSERT_FALSE(EFI_ERROR(
        BootServices().InstallProtocolInterface(&usb, &EFI_USB_IO_PROTOCOL::kGuid, EFI_NATIVE_INTERFACE, nullptr)));
    USB_CLASS_DEVICE_PATH anyDrive = {.VendorId = 0xFFFF, .ProductId = 0xFFFF, .DeviceClass = 0xFF};
    PutOption(u"Boot0001", DevicePath().Append(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP,
                                               AsBytes(anyDrive).subspan(sizeof anyDrive.Header)));
    Start();
    DiscoverBootOptions();
    EXPECT_EQ(BootOptionByNumber(1), EFI_NOT_FOUND);
}

TEST_F(Options, ADeviceThatNeedsRepairIsRepairedAndTriedAgain) {
    static bool repaired = false;
    static const EFI_DRIVER_HEALTH_PROTOCOL health = {
        [](auto*, EFI_HANDLE, EFI_HANDLE, EFI_DRIVER_HEALTH_STATUS* status, auto**, auto*) EFIAPI {
            *status = repaired ? EfiDriverHealthStatusHealthy : EfiDriverHealthStatusRepairRequired;
            return EFI_SUCCESS;
        },
        [](auto*, EFI_HANDLE, EFI_HANDLE, auto) EFIAPI {
            repaired = true;
            StopFailingCalls();
            return EFI_SUCCESS;
        },
    };
    AddOption(1, Loader::Returns);
    // The protocol is on the handle of the driver that manages the disk, not on the disk's.
    EFI_HANDLE driver = nullptr;
    InstallProtocol(driver, health);
    void* opened = nullptr;
    BootServices().OpenProtocol(disk.handle, &EFI_BLOCK_IO_PROTOCOL::kGuid, &opened, driver, disk.handle,
                                EFI_OPEN_PROTOCOL_BY_DRIVER);
    Start();
    DiscoverBootOptions();
    FailCalls(Service::LoadImage, EFI_DEVICE_ERROR);
    EXPECT_EQ(BootOptionByNumber(1), EFI_SUCCESS);
}

TEST_F(Options, NamesTellTheConnector) {
    const struct {
        SataDisk disk;
        std::u16string_view name;
    } cases[] = {
        {{0x43B71022, 0, 1, 2}, u"System (SATA6G_5: )"},  // the chipset's SATA
        {{0x43BD1022, 0, 1, 0}, u"System"},               // a later revision, which only the monitor knows
        {{0x79011022, 0, 2, 1}, u"System (SATA6G_6: )"},  // the processor's
        {{0x79011022, 0, 2, 3}, u"System (M.2: )"},       // the socket's channel, its pins low
        {{0x79011022, 0, 0, 8}, u"System"},               // past its channels
        {{0x29228086, 0x1F, 2, 0}, u"System"},            // another controller
        {{0x29228086, 0x1F, 1, 0, MSG_ATAPI_DP, 1}, u"System (SATA6G_3: )"},  // IDE mode: channel 0, slave
        {{0x29228086, 0x1F, 5, 1, MSG_ATAPI_DP, 0}, u"System (SATA6G_6: )"},  // the second IDE function
        {{0x29228086, 0x1F, 5, 1, MSG_ATAPI_DP, 1}, u"System"},               // past its table
        {{0x43B71022, 0, 1, 2, MSG_NVME_NAMESPACE_DP}, u"System"},            // NVMe is on no connector
    };
    for (uint16_t i = 0; i < std::size(cases); ++i) PutOption(BootOptions().VariableName(i), cases[i].disk.shortPath);
    Start();
    DiscoverBootOptions();
    TakeVariableWrites();
    RenameBootOptionsByPort();
    for (uint16_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(FindBootOptionRecord(i)->description, cases[i].name) << i;
    EXPECT_THAT(TakeVariableWrites(), IsEmpty());
}

// A driver that manages a disk and names it.
struct NamingDriver {
    explicit NamingDriver(EFI_HANDLE disk) {
        InstallProtocol(handle, names);
        void* opened = nullptr;
        BootServices().OpenProtocol(disk, &EFI_BLOCK_IO_PROTOCOL::kGuid, &opened, handle, disk,
                                    EFI_OPEN_PROTOCOL_BY_DRIVER);
    }

    static constexpr char16_t kModel[] = u"KRG SATA SSD 500   ";
    EFI_COMPONENT_NAME2_PROTOCOL names = {
        .GetControllerName =
            [](auto*, EFI_HANDLE, EFI_HANDLE, const char*, const char16_t** name) EFIAPI {
                *name = kModel;
                return EFI_SUCCESS;
            },
        .SupportedLanguages = "en",
    };
    EFI_HANDLE handle = nullptr;
};

void Withdraw(EFI_HANDLE handle, const EFI_GUID& protocol) {
    void* interface = nullptr;
    ASSERT_FALSE(EFI_ERROR(BootServices().HandleProtocol(handle, &protocol, &interface)));
    ASSERT_FALSE(EFI_ERROR(BootServices().UninstallProtocolInterface(handle, &protocol, interface)));
}

TEST_F(Options, NamesTellTheDriveItsModelAndWhetherItIsThere) {
    SataDisk named(0x43B71022, 0, 1, 2), nvme(0x43B71022, 0, 1, 0, MSG_NVME_NAMESPACE_DP), gone(0x43B71022, 0, 1, 1),
        partitionOnly(0x43B71022, 0, 1, 3), socket(0x79011022, 0, 2, 3);
    const NamingDriver namer(named.whole->handle), nvmeNamer(nvme.whole->handle);
    const SataDisk* disks[] = {&named, &nvme, &gone, &partitionOnly, &socket};
    for (uint16_t i = 0; i < std::size(disks); ++i) PutOption(BootOptions().VariableName(i), disks[i]->shortPath);
    Start("m2-strap=0x80");
    DiscoverBootOptions();
    for (const Drive* drive : {gone.whole, gone.partition})
        Withdraw(drive->handle, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
    Withdraw(partitionOnly.whole->handle, EFI_BLOCK_IO_PROTOCOL::kGuid);
    RenameBootOptionsByPort();
    EXPECT_EQ(FindBootOptionRecord(0)->description, u"System (SATA6G_5: KRG SATA SSD 500)");
    EXPECT_EQ(FindBootOptionRecord(1)->description, u"System (KRG SATA SSD 500)");
    EXPECT_EQ(FindBootOptionRecord(2)->description, u"System (Drive not present)");
    EXPECT_EQ(FindBootOptionRecord(3)->description, u"System");
    EXPECT_EQ(FindBootOptionRecord(4)->description, u"System (SATA6G_6: )");  // the socket's pin reads high
}

TEST_F(Options, ARefusedImageShowsTheViolationBox) {
    AddOption(1, Loader::Returns);
    Start();
    DiscoverBootOptions();
    FailCalls(Service::LoadImage, EFI_SECURITY_VIOLATION);
    EFI_STATUS status = EFI_SUCCESS;
    Guest guest([&status] { status = BootOptionByNumber(1); });
    EXPECT_TRUE(ScreenShows(u"Secure Boot Violation")) << ScreenDump();
    guest.Press(CHAR_CARRIAGE_RETURN);
    EXPECT_EQ(guest.Finish(), GuestState::Returned);
    EXPECT_TRUE(EFI_ERROR(status));
}

// What the text popup handed to the menu service: a token an entry, then "Enter Setup".
std::vector<uint16_t> menuTokens;

EFI_STATUS EFIAPI RecordMenu(HiiHandle, uint16_t, uint16_t, PostMenuItem* items, uint16_t count, uint16_t* chosen) {
    menuTokens.clear();
    for (const PostMenuItem& item : std::span(items, count)) menuTokens.push_back(item.token);
    *chosen = 0;
    return EFI_SUCCESS;
}

TEST_F(Options, EveryTextPopupNamesAnEntryWithTheTokenThatItHadBefore) {
    AddOption(1, Loader::Fails);
    AddOption(2, Loader::Fails);
    Start();
    DiscoverBootOptions();
    const PostManagerProtocol postManager{.PostMenu = RecordMenu};
    ASSERT_FALSE(EFI_ERROR(BuildBootPopupList()));
    ChooseBootDevice(postManager);
    const std::vector<uint16_t> first = menuTokens;
    ASSERT_EQ(first.size(), 3u);

    PutOption(u"Boot0002", disk.path, u"Renamed");
    DiscoverBootOptions();
    ASSERT_FALSE(EFI_ERROR(BuildBootPopupList()));
    ChooseBootDevice(postManager);
    EXPECT_EQ(menuTokens, first);
    for (size_t i = 0; i < BootPopup().items.size(); ++i)
        EXPECT_EQ(OwnString(menuTokens[i]), BootPopup().items[i].name);
    const auto renamed = [](const BootPopupItem& item) { return item.name && item.name->starts_with(u"Renamed"); };
    EXPECT_EQ(std::ranges::count_if(BootPopup().items, renamed), 1);
}

// The hook member makes its own list, whether or not the graphical popup's was made.
TEST_F(Options, TheTextPopupOffersEveryBootEntry) {
    AddOption(1, Loader::Fails);
    AddOption(2, Loader::Fails);
    Start();
    DiscoverBootOptions();
    const ScopedValue recording(PostManager().PostMenu, RecordMenu);
    ASSERT_FALSE(EFI_ERROR(ShowBootPopupMenu()));
    ASSERT_EQ(menuTokens.size(), CountBootEntries() + 1);
    EXPECT_EQ(OwnString(menuTokens.back()), u"Enter Setup");
    EXPECT_EQ(OwnString(menuTokens[1]), BootEntryName(1, EntryOrder::Records));
}

}  // namespace
}  // namespace foyer::test
