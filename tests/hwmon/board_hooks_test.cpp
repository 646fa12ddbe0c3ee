// The board's hook members: a reset that another driver asks for, and the flag cleared before setup resets.
#include "hwmon/board_hooks.h"

#include "base/protocol.h"
#include "board/platform/chipset.h"
#include "foyer/ahci_bus.h"
#include "foyer/hwmon_chip.h"
#include "tests/support/hwmon.h"

namespace foyer::test {
namespace {

class BoardHooks : public HwMonTest {};

// Runs the hook in a guest, whose state tells a reset from a plain return. The request has to be
// cleared before the reset, since otherwise the next run would reset again, without end.
TEST_F(BoardHooks, AResetRequestResetsOnceAndIsCleared) {
    StartBoard("reset-request=0");
    Guest guest([] { ResetRequestHook(); });
    EXPECT_EQ(guest.State(), GuestState::Reset);
    EXPECT_EQ(LocateProtocol<ResetRequestProtocol>()->pending, 0);

    Guest again([] { ResetRequestHook(); });
    EXPECT_EQ(again.State(), GuestState::Returned);
}

TEST_F(BoardHooks, WithoutARequestNothingHappens) {
    StartBoard();
    Guest guest([] { ResetRequestHook(); });
    EXPECT_EQ(guest.State(), GuestState::Returned);
    // The hook must also return quietly when nobody has published the request protocol.
    RemoveProtocol(ResetRequestProtocol::kGuid);
    Guest without([] { ResetRequestHook(); });
    EXPECT_EQ(without.State(), GuestState::Returned);
}

TEST_F(BoardHooks, TheSetupFlagIsClearedAndTheOtherBitsKept) {
    StartBoard();
    ASSERT_EQ(board::ExtendedCmos(0x84), 0x03);
    ClearCmosFlagHook();
    // Going from 0x03 to 0x01 clears bit 1 and leaves bit 0 alone.
    EXPECT_EQ(board::ExtendedCmos(0x84), 0x01);
}

// The ring joins the link fields inside the records and not the records' starts, so this steps
// from a record to its link by the field's offset.
AhciListLink* LinkOf(AhciDeviceRecord& device) {
    return reinterpret_cast<AhciListLink*>(reinterpret_cast<uint8_t*>(&device) + offsetof(AhciDeviceRecord, link));
}

// A bus driver's ring of devices, and the commands it was given.
struct FakeAhciBus {
    // Must stay the first member: Send gets a pointer to it and casts that to the whole bus.
    AhciBusProtocol protocol{};
    // The ring points into this vector, so it must not grow or be replaced once the constructor
    // has linked it.
    std::vector<AhciDeviceRecord> devices;
    std::vector<std::pair<const AhciDeviceRecord*, AtaCommandBlock>> sent;

    // Links the records in both directions and closes the ring at the protocol's own head. Without
    // records the loop does nothing and the head ends up pointing to itself, which is an empty
    // ring.
    explicit FakeAhciBus(std::vector<AhciDeviceRecord> records) : devices(std::move(records)) {
        protocol.NonDataCommand = Send;
        AhciListLink* last = &protocol.devices;
        for (AhciDeviceRecord& device : devices) {
            last->next = LinkOf(device);
            LinkOf(device)->previous = last;
            last = LinkOf(device);
        }
        last->next = &protocol.devices;
        protocol.devices.previous = last;
    }
    static EFI_STATUS EFIAPI Send(AhciBusProtocol* self, AhciDeviceRecord* device, AtaCommandBlock* command) {
        // Copies the command block, so that the test can read it after the hook has returned.
        reinterpret_cast<FakeAhciBus*>(self)->sent.push_back({device, *command});
        return EFI_SUCCESS;
    }
};

// The defaults describe an ATA drive that is present, so that each case below spoils one condition
// at a time.
AhciDeviceRecord Drive(uint16_t features, uint16_t portMultiplier = 0, uint8_t flags = kDeviceIsAta) {
    AhciDeviceRecord device{};
    device.portMultiplier = portMultiplier;
    device.deviceFlags = flags;
    device.sataFeatures = features;
    return device;
}

TEST_F(BoardHooks, OnlyDrivesThatKeepTheirSettingsAreToldToStop) {
    StartBoard();
    FakeAhciBus bus({
        Drive(kSettingsPreservationSupported),                             // keeps them: told
        Drive(kSettingsPreservationSupported | kSettingsPreservationOff),  // already off
        Drive(0),                                                          // cannot keep them
        Drive(kSettingsPreservationSupported, kNoPortMultiplier),          // no device there
        Drive(kSettingsPreservationSupported, 0, 0),                       // not an ATA device
    });
    ASSERT_EQ(InstallProtocol(bus.protocol), EFI_SUCCESS);
    SataSettingsPreservationOffHook();
    ASSERT_EQ(bus.sent.size(), 1u);
    // The single command must name the bus's own record, hence the comparison of addresses.
    EXPECT_EQ(bus.sent[0].first, &bus.devices[0]);
    const AtaCommandBlock& command = bus.sent[0].second;
    // In ATA terms this is SET FEATURES (0xEF), disabling a SATA feature (0x90), with software
    // settings preservation (6) as the feature.
    EXPECT_EQ(command.command, 0xEF);
    EXPECT_EQ(command.features, 0x90);
    EXPECT_EQ(command.sectorCount, 6);
}

}  // namespace
}  // namespace foyer::test
