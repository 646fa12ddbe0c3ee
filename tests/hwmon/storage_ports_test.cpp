// The storage connectors: which controller a drive hangs on, which connector its channel leads to, and what its
// identify data says of it.
#include <deque>
#include <gmock/gmock.h>
#include <map>

#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/protocol.h"
#include "foyer/readout_protocols.h"
#include "hwmon/ata_identify.h"
#include "hwmon/board_info.h"
#include "tests/support/hwmon.h"
#include "uefi/disk.h"
#include "uefi/pci.h"

namespace foyer::test {
namespace {

using testing::Each;
using testing::ElementsAreArray;

// Checks which connector a drive is listed under, using fakes for PCI functions, configuration
// space and drives. Each fake installs its protocols from its constructor and has the protocol
// structure as its first member, so that a callback can turn the self pointer back into the fake.
// Fakes must therefore stay at one address, and they are built after StartBoard. Board joins them
// into bridges, controllers and disks; PortTexts then rebuilds the port list and returns its lines
// for comparison. The identify parser is also tested alone, on blocks built word by word.
MATCHER(NotAvailable, "") {
    return arg.ends_with(u"N/A");
}

class StoragePorts : public HwMonTest {};

struct Location {
    uint8_t device, function;
};

// Begins at the PCI root bridge and adds one node per location, from the outermost bridge down to
// the function itself.
DevicePath PciPath(std::initializer_list<Location> locations) {
    DevicePath path;
    path.Append(ACPI_DEVICE_PATH, ACPI_DP, ByteWriter().U32(EISA_PNP_ID(0x0A03)).U32(0).View());
    // A PCI node stores the function before the device, the reverse of the order in Location.
    for (const Location& at : locations)
        path.Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, std::array{at.function, at.device});
    return path;
}

// A PCI function with a handle of its own, answering configuration reads from its own few bytes.
struct FakePciFunction {
    // Must stay the first member, because Read casts the protocol pointer straight to the whole
    // object.
    EFI_PCI_IO_PROTOCOL pciIo{.Pci = {.Read = Read}};
    // Sixteen bytes reach just past the class word at 0x0A; the bytes that are not set read as
    // zero.
    std::array<uint8_t, 16> config{};
    DevicePath path;

    FakePciFunction(Location bridge, Location at, uint32_t id, uint16_t classWord) : path(PciPath({bridge, at})) {
        std::memcpy(&config[0], &id, sizeof id);
        // Copied low byte first, so 0x0106 puts subclass 06 at 0x0A and base class 01, mass
        // storage, at 0x0B.
        std::memcpy(&config[0x0A], &classWord, sizeof classWord);
        // A null handle makes the first install create one. The second install reuses it, so that
        // the path and the PCI I/O protocol are found on the same handle.
        EFI_HANDLE handle = nullptr;
        InstallProtocol(handle, *path.Get());
        InstallProtocol(handle, pciIo);
    }
    static EFI_STATUS EFIAPI Read(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH width, uint32_t offset,
                                  size_t count, void* buffer) {
        auto& fake = *reinterpret_cast<FakePciFunction*>(self);
        // The width is a power of two in bytes: width 1, for 16 bits, with a count of 1 is 2
        // bytes.
        const size_t size = (size_t{1} << width) * count;
        // A read at 0x0A of 2 bytes ends at 12 and is served; one that would pass byte 16 is
        // refused before anything is copied.
        if (offset + size > fake.config.size()) return EFI_UNSUPPORTED;
        std::memcpy(buffer, &fake.config[offset], size);
        return EFI_SUCCESS;
    }
};

TEST_F(StoragePorts, TellsStorageControllersFromTheChipsetsOwnSata) {
    StartBoard();
    struct Case {
        uint8_t device, function;
        uint32_t id;
        uint16_t classWord;
        bool controller;
    };
    // The id holds the device in its high half and the vendor in its low half. Class words 0106
    // and 0108 qualify, unless a listed chipset id sits at function 0.1; one difference in id,
    // device or function is enough to qualify again.
    const Case cases[] = {
        {0, 0, 0x79011022, 0x0106, true},   // AHCI
        {0, 0, 0x0010144D, 0x0108, true},   // NVMe
        {0, 1, 0x43B51022, 0x0106, false},  // the chipset's SATA function
        {0, 1, 0x43BD1022, 0x0106, false}, {0, 1, 0x43C81022, 0x0108, false},
        {0, 2, 0x43B51022, 0x0106, true},                                     // the same id elsewhere
        {1, 1, 0x43B51022, 0x0106, true},  {0, 1, 0x43B41022, 0x0106, true},  // another id
        {0, 0, 0x79001022, 0x0101, false},                                    // IDE mode
        {0, 0, 0x29228086, 0x0104, false},                                    // RAID
    };
    // A deque does not move its elements when it grows at the end, so the addresses already
    // installed stay valid.
    std::deque<FakePciFunction> functions;  // their handles stay installed
    for (const Case& test : cases) {
        // Every case gets a bridge number of its own, from 1 to 10, so no two paths are equal and
        // a lookup cannot find the function of an earlier case.
        const Location bridge = {static_cast<uint8_t>(functions.size() + 1), 0};
        const FakePciFunction& function =
            functions.emplace_back(bridge, Location{test.device, test.function}, test.id, test.classWord);
        EXPECT_EQ(IsAhciOrNvmeController(function.path), test.controller)
            << std::hex << test.id << " at " << int(test.device) << "." << int(test.function);
    }
    // A path without nodes leads to no PCI handle, and the answer is false.
    EXPECT_FALSE(IsAhciOrNvmeController(DevicePath())) << "no PCI device";
}

// 512 bytes of identify data, built a word at a time.
struct IdentifyBlock {
    std::array<uint16_t, 256> words{};

    // The model is padded with blanks to its 40 characters, in words 27 to 46, with the first
    // character of each pair in the high byte: "QE" becomes 0x5145. The 28-bit sector count goes
    // into words 60 and 61.
    explicit IdentifyBlock(std::string_view model, uint32_t sectors = 0) {
        std::string padded(model);
        padded.resize(40, ' ');
        for (size_t i = 0; i < 20; ++i)
            words[27 + i] = uint16_t(uint8_t(padded[2 * i]) << 8 | uint8_t(padded[2 * i + 1]));
        Put32(60, sectors);
    }
    // Stores the low word first: 2097152, or 0x200000, gives 0 and then 0x0020. Returning the
    // block lets the setters be chained inside a table entry.
    IdentifyBlock& Put32(size_t word, uint32_t value) {
        words[word] = uint16_t(value);
        words[word + 1] = uint16_t(value >> 16);
        return *this;
    }
    IdentifyBlock& LongCount(uint64_t sectors) {
        // Bit 10 of word 83 announces the 48-bit count; without it the count in words 100 to 103
        // does not apply.
        words[83] |= 1 << 10;
        Put32(100, uint32_t(sectors));
        return Put32(102, uint32_t(sectors >> 32));
    }
    IdentifyBlock& SectorWords(uint16_t format, uint32_t sectorWords) {
        // Word 106 says whether words 117 and 118 count. Bit 14 set with bit 15 clear makes it
        // valid, and bit 12 announces a longer sector: 0x5000 meets both, 0xD000 has bit 15 set,
        // and 0x4000 lacks bit 12.
        words[106] = format;
        return Put32(117, sectorWords);
    }
    IdentifyBlock& Packet() {
        // The top two bits are 10, which marks a packet device.
        words[0] = 0x8580;
        return *this;
    }
    std::vector<uint8_t> Bytes() const {
        const auto bytes = AsBytes(words);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(StoragePorts, IdentifyDataGivesTheModelAndTheCapacity) {
    struct Case {
        const char* what;
        IdentifyBlock block;
        std::optional<std::string> model;
        uint64_t capacity;
    };
    // Capacity is sectors times sector size: 2097152 x 512 is 1073741824. The size is given in
    // words, so 2048 means 4096 bytes, and 1000 such sectors make 4096000. With both counts
    // present the 48-bit one wins over the 5. The last product does not fit 64 bits, and the whole
    // block is refused instead of giving a wrapped number.
    const Case cases[] = {
        {"28-bit count", IdentifyBlock("QEMU HARDDISK", 2097152), "QEMU HARDDISK", 1073741824},
        {"48-bit count", IdentifyBlock("Big", 5).LongCount(976773168), "Big", 500107862016},
        {"4 KiB sectors", IdentifyBlock("Wide", 0).LongCount(1000).SectorWords(0x5000, 2048), "Wide", 4096000},
        {"sector size marked invalid", IdentifyBlock("W", 0).LongCount(1000).SectorWords(0xD000, 2048), "W", 512000},
        {"sector size not long", IdentifyBlock("W", 0).LongCount(1000).SectorWords(0x4000, 2048), "W", 512000},
        {"marks are blanks", IdentifyBlock("Sly\x1b[;42;m\x01X"), "Sly [;42;m X", 0},
        {"capacity past 64 bits", IdentifyBlock("Huge").LongCount(~0ull).SectorWords(0x5000, 8), std::nullopt, 0},
    };
    for (const Case& test : cases) {
        const std::optional<AtaIdentity> identity = ParseAtaIdentify(test.block.Bytes());
        ASSERT_EQ(identity.has_value(), test.model.has_value()) << test.what;
        // A block that was rightly refused has no fields to compare.
        if (!identity) continue;
        EXPECT_EQ(identity->model, *test.model) << test.what;
        EXPECT_EQ(identity->capacityBytes, test.capacity) << test.what;
        EXPECT_FALSE(identity->packetDevice) << test.what;
    }
    const std::optional<AtaIdentity> optical = ParseAtaIdentify(IdentifyBlock("DVD").Packet().Bytes());
    ASSERT_TRUE(optical);
    EXPECT_TRUE(optical->packetDevice);
    const std::vector<uint8_t> torn = IdentifyBlock("Short").Bytes();
    // Two bytes short of a full block is refused, even though the model lies well within the part
    // that is there.
    EXPECT_EQ(ParseAtaIdentify(Bytes(torn).first(510)), std::nullopt);
}

// Configuration space by bus, device and function, as the root bridge reads it: all ones where nothing answers.
struct FakePciSpace {
    EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL rootBridge{.Pci = {.Read = Read}};
    // A function that is missing from this map is one that does not answer, so tests can remove
    // hardware by erasing its key.
    std::map<uint32_t, std::array<uint8_t, 256>> functions;

    FakePciSpace() { InstallProtocol(rootBridge); }

    // Gives each part its own byte: device 8, function 2 on bus 0 is 0x000802.
    static uint32_t Key(uint8_t bus, Location at) { return uint32_t{bus} << 16 | at.device << 8 | at.function; }
    // A new entry starts as zeros. The returned reference lets the caller set further registers,
    // as AddBridge does.
    std::array<uint8_t, 256>& Add(uint8_t bus, Location at, uint32_t id, uint16_t classWord) {
        std::array<uint8_t, 256>& config = functions[Key(bus, at)];
        std::memcpy(&config[0], &id, sizeof id);
        std::memcpy(&config[0x0A], &classWord, sizeof classWord);
        return config;
    }
    // Class 0x0604 is a PCI-to-PCI bridge, and register 0x19 holds the number of the bus behind
    // it. That number is the link from a bridge on bus 0 to the functions added on the other bus.
    void AddBridge(Location at, uint8_t secondaryBus) { Add(0, at, 0x14831022, 0x0604)[0x19] = secondaryBus; }

    static EFI_STATUS EFIAPI Read(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* self, EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL_WIDTH width,
                                  uint64_t address, size_t count, void* buffer) {
        auto& space = *reinterpret_cast<FakePciSpace*>(self);
        // The address holds bus, device, function and register from the top byte down: 0x00080219
        // is register 0x19 of device 8, function 2 on bus 0.
        const size_t size = (size_t{1} << width) * count, offset = address & 0xFF;
        const auto found =
            space.functions.find(Key(uint8_t(address >> 24), {uint8_t(address >> 16), uint8_t(address >> 8)}));
        if (offset + size > 256) return EFI_INVALID_PARAMETER;
        // An absent function is not an error: the read succeeds with all ones, so the caller has
        // to recognise absence from the data.
        if (found == space.functions.end()) {
            std::memset(buffer, 0xFF, size);
        } else {
            std::memcpy(buffer, &found->second[offset], size);
        }
        return EFI_SUCCESS;
    }
};

// A drive on a SATA port, whose driver answers with its channel, its device and its identify data.
struct FakeDisk {
    // First member for the same reason as in the other fakes: both callbacks cast the protocol
    // pointer to the whole disk.
    EFI_DISK_INFO_PROTOCOL info{.Identify = Identify, .WhichIde = WhichIde};
    uint32_t channel, device;
    std::vector<uint8_t> identify;
    DevicePath path;

    FakeDisk(const DevicePath& controller, uint32_t channel, uint32_t device, std::vector<uint8_t> identify)
        : channel(channel), device(device), identify(std::move(identify)), path(controller) {
        // Extends the controller's path by a SATA node; 0xFFFF says that no port multiplier lies
        // between.
        path.Append(MESSAGING_DEVICE_PATH, MSG_SATA_DP, ByteWriter().U16(uint16_t(channel)).U16(0xFFFF).U16(0).View());
        EFI_HANDLE handle = nullptr;
        InstallProtocol(handle, *path.Get());
        InstallProtocol(handle, info);
    }
    static EFI_STATUS EFIAPI Identify(EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
        auto& disk = *reinterpret_cast<FakeDisk*>(self);
        // Reports the size it needs and copies nothing, so the caller can try again with a larger
        // buffer.
        if (*size < disk.identify.size()) {
            *size = static_cast<uint32_t>(disk.identify.size());
            return EFI_BUFFER_TOO_SMALL;
        }
        // Data shorter than the buffer still succeeds, with its real length in size. The caller
        // must check that length before parsing.
        std::memcpy(data, disk.identify.data(), disk.identify.size());
        *size = static_cast<uint32_t>(disk.identify.size());
        return EFI_SUCCESS;
    }
    // The device number is found here alone, since the path node carries just the channel.
    static EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
        auto& disk = *reinterpret_cast<FakeDisk*>(self);
        *channel = disk.channel;
        *device = disk.device;
        return EFI_SUCCESS;
    }
};

// The third generation's board: its own SATA controller behind the bridge at 8.2, and the chipset's SATA function in
// the slot behind 1.2.
constexpr Location kProcessorBridge = {8, 2};
constexpr Location kChipsetBridge = {1, 2};
constexpr Location kProcessorSata = {0, 0};
constexpr Location kChipsetSata = {0, 1};
// These numbers are this fake's own choice. They must differ from each other and from bus 0, where
// the bridges are.
constexpr uint8_t kProcessorBus = 3, kChipsetBus = 4;

struct Board {
    FakePciSpace pci;
    std::deque<FakePciFunction> controllers;
    std::deque<FakeDisk> disks;

    // The class decides the mode of the processor's controller: 0x0106 is AHCI here, and a test
    // passes 0x0101 for IDE.
    explicit Board(uint16_t processorClass = 0x0106) {
        pci.AddBridge(kProcessorBridge, kProcessorBus);
        pci.Add(kProcessorBus, kProcessorSata, 0x79011022, processorClass);
        pci.AddBridge(kChipsetBridge, kChipsetBus);
        pci.Add(kChipsetBus, kChipsetSata, 0x43BD1022, 0x0106);
    }
    void Disk(std::initializer_list<Location> at, uint32_t channel, std::string_view model, uint32_t device = 0) {
        // 976773168 sectors of 512 bytes are 500107862016 bytes, which the port texts show as
        // 500.1GB in decimal units.
        disks.emplace_back(PciPath(at), channel, device, IdentifyBlock(model, 976773168).Bytes());
    }
    // The chipset's functions have PCI I/O handles of their own, which tell its SATA from an add-on card.
    void ChipsetDisk(Location function, uint32_t id, uint32_t channel, std::string_view model) {
        // The controller comes first, because the disk's path is an extension of the controller's.
        const FakePciFunction& controller = controllers.emplace_back(kChipsetBridge, function, id, 0x0106);
        disks.emplace_back(controller.path, channel, 0, IdentifyBlock(model, 976773168).Bytes());
    }
};

std::vector<std::u16string> PortTexts() {
    // Rebuilding on every call lets a test change the protocols between two calls and see the
    // effect at once.
    BuildStoragePortList();
    std::vector<std::u16string> texts;
    for (size_t port = 0; port < kStoragePortCount; ++port)
        texts.push_back(StoragePortLabel(port) + StoragePortText(port));
    return texts;
}

// Expects the label mark, the name, the value mark and the value in this order; without a value it
// stands for an empty connector.
std::u16string Port(std::u16string_view name, std::u16string_view value = u"N/A") {
    return kLabelMark + std::u16string(name) + u": " + kValueMark + std::u16string(value);
}

TEST_F(StoragePorts, DrivesStandOnTheConnectorsOfTheirChannels) {
    StartBoard();
    Board board;
    board.Disk({kProcessorBridge, kProcessorSata}, 0, "Processor zero");  // connector 5
    board.Disk({kProcessorBridge, kProcessorSata}, 1, "On the socket");   // the channel that the M.2 socket takes
    // Channel 9 leads to no connector, and the next drive has the right function but the wrong
    // bridge. Both must be left out and not put on some other connector.
    board.Disk({kProcessorBridge, kProcessorSata}, 9, "No such channel");
    board.Disk({{8, 1}, kProcessorSata}, 3, "Behind another bridge");
    board.ChipsetDisk(kChipsetSata, 0x43BD1022, 0, "Chipset zero");  // connector 1
    board.ChipsetDisk(kChipsetSata, 0x43BD1022, 4, "Chipset four");  // connector 3
    board.ChipsetDisk({0, 0}, 0x79011022, 5, "Add-on card");         // would be connector 4, but is not the board's
    // Built by hand because the helpers make plain disks. A packet device shows ATAPI in place of
    // a capacity.
    board.disks.emplace_back(PciPath({kChipsetBridge, kChipsetSata}), 1, 0, IdentifyBlock("Optical").Packet().Bytes());
    board.Disk({kProcessorBridge, kProcessorSata}, 3, "Larger block");  // connector 6
    // The first Identify call then fails with the larger size, and the drive is listed only if the
    // caller asks again and parses the leading block.
    board.disks.back().identify.resize(2 * kAtaIdentifySize);           // its driver asks for a larger buffer
    board.Disk({kProcessorBridge, kProcessorSata}, 2, "Torn");          // connector 5 too, but it is unreadable
    // Identify succeeds with 100 bytes, too few to parse. The drive is dropped and must not
    // displace the readable one on connector 5.
    board.disks.back().identify.resize(100);

    EXPECT_THAT(PortTexts(), ElementsAreArray({
                                 Port(u"SATA6G_1", u"Chipset zero (500.1GB)"),
                                 Port(u"SATA6G_2", u"Optical ATAPI"),
                                 Port(u"SATA6G_3", u"Chipset four (500.1GB)"),
                                 Port(u"SATA6G_4"),
                                 Port(u"SATA6G_5", u"Processor zero (500.1GB)"),
                                 Port(u"SATA6G_6", u"Larger block (500.1GB)"),
                                 Port(u"M.2", u"On the socket (500.1GB)"),
                             }));
}

TEST_F(StoragePorts, TheSocketKeepsItsChannelOnlyWhileItsPinsAreLow) {
    // With this strap value the socket does not take channel 1, so the same channel leads to
    // connector 6 and M.2 is empty.
    StartBoard("m2-strap=0x80");
    Board board;
    board.Disk({kProcessorBridge, kProcessorSata}, 1, "Cabled");
    EXPECT_EQ(PortTexts()[5], Port(u"SATA6G_6", u"Cabled (500.1GB)"));
    EXPECT_EQ(PortTexts()[6], Port(u"M.2"));
}

TEST_F(StoragePorts, InIdeModeEachDeviceOfAChannelIsAConnector) {
    StartBoard();
    // In IDE mode the processor's drives start at connector 1 and not 5. Channel 0 gives connector
    // 1 for device 0 and connector 3 for device 1, and channel 1 gives connector 2.
    Board board(0x0101);
    board.Disk({kProcessorBridge, kProcessorSata}, 0, "Master");
    board.Disk({kProcessorBridge, kProcessorSata}, 0, "Slave", 1);
    board.Disk({kProcessorBridge, kProcessorSata}, 1, "Second channel");
    board.Disk({kProcessorBridge, kProcessorSata}, 4, "Past the connectors");
    const std::vector<std::u16string> texts = PortTexts();
    EXPECT_EQ(texts[0], Port(u"SATA6G_1", u"Master (500.1GB)"));
    EXPECT_EQ(texts[1], Port(u"SATA6G_2", u"Second channel (500.1GB)"));
    EXPECT_EQ(texts[2], Port(u"SATA6G_3", u"Slave (500.1GB)"));
    // The drive on channel 4 must not turn up on any of the remaining connectors.
    EXPECT_THAT(std::span(texts).subspan(3), Each(NotAvailable()));
}

TEST_F(StoragePorts, WithoutTheSlotRecordTheChipsetsDrivesAreLeftOut) {
    StartBoard("storage-slot=255");
    Board board;
    board.Disk({kProcessorBridge, kProcessorSata}, 0, "Still placed");
    board.ChipsetDisk(kChipsetSata, 0x43BD1022, 0, "Not placed");
    // Names a bridge number outside the slots, as opposed to 255, which names none. Both objects
    // are static because the installed protocol keeps pointing at them.
    static StorageSlotRecord pastTheSlots = {.reserved = {}, .secondControllerBridge = 8};
    static StorageSlotInfoProtocol slots = {.reserved = {}, .slots = &pastTheSlots};
    // Each pass checks the present state and then prepares the next: the board's own record first,
    // then the one past the slots, then none. The processor's drive stays on connector 5
    // throughout, since its place does not depend on the record.
    for (const char* record : {"none named", "past the slots", "no record"}) {
        EXPECT_EQ(PortTexts()[0], Port(u"SATA6G_1")) << record;
        EXPECT_EQ(PortTexts()[4], Port(u"SATA6G_5", u"Still placed (500.1GB)")) << record;
        RemoveProtocol(StorageSlotInfoProtocol::kGuid);
        // Comparing through a string view compares the characters; comparing the two pointers
        // would not be reliable.
        if (record == std::string_view("none named")) InstallProtocol(slots);
    }
}

TEST_F(StoragePorts, NothingIsPlacedBehindAMissingBridgeOrWithoutTheRootBridge) {
    StartBoard();
    Board board;
    // The SATA function stays on its bus, but with the bridge reading as all ones nothing leads to
    // that bus.
    board.pci.functions.erase(FakePciSpace::Key(0, kProcessorBridge));
    board.Disk({kProcessorBridge, kProcessorSata}, 0, "Behind no bridge");
    EXPECT_THAT(PortTexts(), Each(NotAvailable()));

    // With the bridge back the same drive appears, which shows that the bridge alone was holding
    // it back.
    board.pci.AddBridge(kProcessorBridge, kProcessorBus);
    EXPECT_EQ(PortTexts()[4], Port(u"SATA6G_5", u"Behind no bridge (500.1GB)"));
    // Without the root bridge protocol configuration space cannot be read, so no bus number is
    // known and the list stays empty.
    RemoveProtocol(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL::kGuid);
    EXPECT_THAT(PortTexts(), Each(NotAvailable()));
}

}  // namespace
}  // namespace foyer::test
