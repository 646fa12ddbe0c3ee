// The rules of the in-memory firmware that other tests lean on.
#include "tests/firmware/firmware.h"

#include "base/event.h"
#include "base/file.h"
#include "base/firmware_volume.h"
#include "base/hardware.h"
#include "base/pool.h"
#include "base/protocol.h"

namespace foyer::test {
namespace {

using InMemoryFirmware = FirmwareTest;
using Data = std::vector<uint8_t>;

constexpr EFI_GUID kVendor = "0E6F1D52-7B0C-4E55-9A51-3C7D2B8E4F10"_guid;

// The guard holds the level at TPL_NOTIFY, and a notification runs only once the level is below
// its own, so both wait for the closing brace. Both events listen to the same group, so signalling
// one signals the other too. The second signal finds them already pending and adds nothing, hence
// one "high " and one "low ".
TEST_F(InMemoryFirmware, NotifiesWaitForTheLevelToDropAndRunHighestFirst) {
    std::string order;
    const auto low = Event::OnGroup(
        kVendor, [&] { order += "low "; }, TPL_CALLBACK);
    const auto high = Event::OnGroup(
        kVendor, [&] { order += "high "; }, TPL_NOTIFY);
    {
        const TplGuard raised(TPL_NOTIFY);
        low->Signal();
        low->Signal();
        EXPECT_EQ(order, "");
    }
    EXPECT_EQ(order, "high low ");
}

// The timer is due at 400 ms and 800 ms within the 1000 ms that pass, 500 by AdvanceClock and 500
// by Stall; the next would be at 1200. The expected values count one tick per nanosecond since
// power-on. The same second carries the calendar from 23:59:59 into 2032.
TEST_F(InMemoryFirmware, TimersTheCounterAndTheCalendarShareOneClock) {
    SetRealTimeClock(2031, 12, 31, 23, 59, 59);
    std::vector<uint64_t> ticks;
    const auto timer = Event::Timer([&] { ticks.push_back(ReadTimeStampCounter()); });
    timer->StartPeriodic(400ms);
    AdvanceClock(500ms);
    Stall(500ms);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{400'000'000, 800'000'000}));
    EXPECT_EQ(RealTimeClock().Year, 2032);
}

TEST_F(InMemoryFirmware, InstallingSeveralProtocolsNotifiesOrLeavesNothing) {
    int arrivals = 0;
    // Adding the result of the lookup, and not one, makes a callback that runs after a rollback
    // count for nothing.
    const auto watch = Event::OnProtocol(kVendor, [&] { arrivals += IsProtocolInstalled(kVendor); });
    EFI_HANDLE handle = nullptr;
    const auto install = BootServices().InstallMultipleProtocolInterfaces;
    // The second pair repeats the GUID on the same handle and is refused, so the first must be
    // taken back and the handle set to null again. Otherwise the next call would not start from a
    // new handle.
    EXPECT_EQ(install(&handle, &kVendor, &arrivals, &kVendor, &arrivals, nullptr), EFI_INVALID_PARAMETER);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(install(&handle, &kVendor, &arrivals, nullptr), EFI_SUCCESS);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(HandleInterface(handle, kVendor), &arrivals);
}

TEST_F(InMemoryFirmware, VariablesKeepTheirAttributesAndFailOnOrder) {
    // Writes to A do not use up the skip, since the subject is B. B's first write passes, the
    // second fails and the third passes again.
    FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.subject = u"B", .skip = 1, .times = 1});
    EXPECT_EQ(WriteVariable(u"A", kVendor, kStoredRuntime, Data{1}), EFI_SUCCESS);
    // Changing the attributes of an existing variable is refused and leaves its data alone, so the
    // append below goes onto {1} and gives {1, 3}.
    EXPECT_EQ(WriteVariable(u"A", kVendor, kVolatileRuntime, Data{2}), EFI_INVALID_PARAMETER);
    EXPECT_EQ(WriteVariable(u"A", kVendor, kStoredRuntime | EFI_VARIABLE_APPEND_WRITE, Data{3}), EFI_SUCCESS);
    EXPECT_EQ(VariableBytes(u"A", kVendor), (Data{1, 3}));
    for (const EFI_STATUS expected : {EFI_SUCCESS, EFI_DEVICE_ERROR, EFI_SUCCESS}) {
        EXPECT_EQ(WriteVariable(u"B", kVendor, kStoredRuntime, Data{1}), expected);
    }
}

TEST_F(InMemoryFirmware, OnlyStoredVariablesOutliveABoot) {
    // The first boot sets this in its own copy of the process, so the second boot still reads 0.
    static int driverState = 0;
    RunBoot([] {
        driverState = 1;
        WriteVariable(u"Stored", kVendor, kStoredRuntime, Data{7});
        WriteVariable(u"Volatile", kVendor, kVolatileRuntime, Data{8});
    });
    RunBoot([] {
        EXPECT_EQ(driverState, 0);
        EXPECT_EQ(VariableBytes(u"Stored", kVendor), Data{7});
        EXPECT_EQ(VariableBytes(u"Volatile", kVendor), Data{});
    });
}

void EchoUntilEscapeThenReset() {
    const EFI_SYSTEM_TABLE& system = SystemTable();
    // The zeroed key lets the loop begin. Escape is echoed before the loop ends, but its character
    // is zero, so the string printed is empty.
    for (EFI_INPUT_KEY key{}; key.ScanCode != SCAN_ESC;) {
        size_t index = 0;
        BootServices().WaitForEvent(1, &system.ConIn->WaitForKey, &index);
        system.ConIn->ReadKeyStroke(system.ConIn, &key);
        system.ConOut->OutputString(system.ConOut, std::u16string(1, key.UnicodeChar).c_str());
    }
    RuntimeServices().ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
}

TEST_F(InMemoryFirmware, AGuestBlocksTakesKeysAndResets) {
    Guest guest(EchoUntilEscapeThenReset);
    guest.Type(u"one\r\n two");
    // The line break leads to column 0 of row 1, and the space then puts "two" at column 1.
    EXPECT_EQ(FindOnScreen(u"two"), (TextPosition{1, 1}));
    EXPECT_EQ(guest.Finish(5s), GuestState::Waiting);
    guest.Press(Scan(SCAN_ESC));
    EXPECT_EQ(guest.ResetType(), EfiResetWarm);
    EXPECT_EQ(Guest(HaltMachine).State(), GuestState::Halted);
}

TEST_F(InMemoryFirmware, AHangEndsTheTest) {
    // Outside a Guest no test code can press a key during the wait, so the firmware ends the
    // process instead of blocking. The death test runs it in a child process.
    EXPECT_DEATH(EchoUntilEscapeThenReset(), "never comes");
}

TEST_F(InMemoryFirmware, StringsSurviveAnExport) {
    EFI_HII_HANDLE list =
        AddPackageList(MakePackageList(kVendor, {MakeStringPackage("en-US", {{1, u"English"}, {9, u"Nine"}})}));
    auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    // The package holds the ids 1 and 9, and the new string is expected to take 10, one past the
    // highest.
    EFI_STRING_ID id = 0;
    ASSERT_EQ(strings->NewString(strings, list, &id, "en-US", nullptr, u"Ten", nullptr), EFI_SUCCESS);
    size_t needed = 0;
    EXPECT_EQ(strings->GetString(strings, "fr-FR", list, id, nullptr, &needed, nullptr), EFI_INVALID_LANGUAGE);

    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    const auto exported = QueryBuffer([&](void* data, size_t* size) {
        return database->ExportPackageLists(database, list, size, static_cast<EFI_HII_PACKAGE_LIST_HEADER*>(data));
    });
    // The exported bytes become a second list. String 9 keeps its number only if the gap between 1
    // and 9 survives the trip.
    EFI_HII_HANDLE copy = AddPackageList(*exported, ImageHandle());
    EXPECT_EQ(HiiString(copy, 9), u"Nine");
    EXPECT_EQ(HiiString(copy, 10), u"Ten");
}

TEST_F(InMemoryFirmware, ABlockGoesThroughAConfigurationStringAndBack) {
    auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
    const Data block{1, 2, 0xAB, 4};
    const char16_t* progress = nullptr;
    char16_t* text = nullptr;
    ASSERT_EQ(routing->BlockToConfig(routing, u"GUID=0&NAME=&PATH=0&OFFSET=1&WIDTH=0002", block.data(), block.size(),
                                     &text, &progress),
              EFI_SUCCESS);
    const PoolPtr<char16_t> owner(text);
    // OFFSET=1 and WIDTH=2 pick the bytes 02 AB. The value is written as a number with its highest
    // byte first, which gives "ab02".
    EXPECT_EQ(std::u16string(text), u"GUID=0&NAME=&PATH=0&OFFSET=1&WIDTH=0002&VALUE=ab02");
    Data back(block.size());
    size_t size = back.size();
    EXPECT_EQ(routing->ConfigToBlock(routing, text, back.data(), &size, &progress), EFI_SUCCESS);
    // Only the bytes that the string covers are written, so the first and the last stay zero.
    EXPECT_EQ(back, (Data{0, 2, 0xAB, 0}));
}

TEST_F(InMemoryFirmware, SectionsAreCountedByType) {
    AddFirmwareVolume({{kVendor, {{EFI_SECTION_PE32, {1}}, {EFI_SECTION_RAW, {2, 3}}}}});
    // The raw section is the second in the file but the first of its type, and the index counts
    // only that type.
    const auto section = ReadFvRawSection(kVendor);
    ASSERT_TRUE(section);
    EXPECT_TRUE(SameBytes(*section, Data{2, 3}));
}

TEST_F(InMemoryFirmware, AnImageStartsFromADrive) {
    Drive& drive = AddUsbDrive();
    drive.Put(u"efi\\boot\\bootx64.efi", MakeImage([&](EFI_HANDLE) {
                  return File::OpenVolume(drive.handle)->Create(u"EFI\\log.txt")->Write(Data{5});
              }));
    const DevicePath path = DevicePath(drive.path).AppendFile(EFI_REMOVABLE_MEDIA_FILE_NAME);
    EXPECT_EQ(path.Text(), u"PciRoot(0x0)/Pci(0x14,0x0)/USB(0x0,0x0)/\\EFI\\BOOT\\BOOTX64.EFI");
    EFI_HANDLE image = nullptr;
    ASSERT_EQ(BootServices().LoadImage(true, ImageHandle(), path.Get(), nullptr, 0, &image), EFI_SUCCESS);
    EXPECT_EQ(BootServices().StartImage(image, nullptr, nullptr), EFI_SUCCESS);
    // File names ignore case: the log was created as EFI\log.txt, as the image itself was stored
    // in lower case and loaded in upper case.
    EXPECT_EQ(drive.Get(u"efi\\LOG.TXT"), Data{5});
    // Both counts are unsigned, so their sum is zero only if each is.
    EXPECT_EQ(drive.openFiles + LoadedImageCount(), 0u);
}

}  // namespace
}  // namespace foyer::test
