// The board's legacy BIOS has hard disks 1, 2 and 4 (option 0), CD drive 3 (option 1) and network card 5 (option 2).
#include "boot/options/discovery.h"
#include "boot/options/launch.h"
#include "engine/options/legacy_bios.h"
#include "engine/options/legacy_order.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "engine/variables/storage.h"
#include "foyer/boot_variables.h"
#include "tests/support/boot_machine.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint16_t kOff = LegacyGroup::kDisabled;

std::vector<uint8_t> ImageOf(std::initializer_list<LegacyGroup> groups) {
    std::vector<uint8_t> image;
    for (const LegacyGroup& group : groups) group.AppendTo(image);
    return image;
}

class Legacy : public BootMachineTest {
protected:
    static void PutOrder(Bytes image) { PutVariable(u"LegacyDevOrder", kLegacyDevOrderGuid, image); }
    static std::vector<uint8_t> StoredImage() { return VariableBytes(u"LegacyDevOrder", kLegacyDevOrderGuid); }
    static std::vector<uint16_t> StoredDisks() { return StoredLegacyGroup(*FindBootOptionRecord(0))->entries; }

    void Discover() {
        Start("legacy-bios");
        DiscoverBootOptions();
    }

    static size_t DiskOffset(size_t position) {
        return FindBootOptionRecord(0)->bbsGroupOffset + LegacyGroup::kHeaderSize + position * sizeof(uint16_t);
    }
};

TEST_F(Legacy, EachDeviceIsANamedEntryThatCanBootFirst) {
    Discover();
    std::vector<std::u16string> names;
    for (size_t i = 0; i < CountBootEntries(); ++i) names.push_back(*BootEntryName(i, EntryOrder::BootOrder));
    EXPECT_THAT(names, ElementsAre(u"SATA 0 HDD", u"Primary Slave HDD", u"USB 3 HDD", u"Secondary Master CD/DVD ROM",
                                   u"Mac: 52-54-00-12-34-56 Embedded Network"));
    EXPECT_EQ(VariableAs<uint16_t>(u"LegacyDev", kLegacyDevOrderGuid), 3);

    // A device that the platform put last stays last when another is chosen, and takes its turn in the boot order.
    GetBbsInfo()->devices[5].BootPriority = BBS_LOWEST_PRIORITY;
    EXPECT_EQ(BootEntryByIndex(2, EntryOrder::BootOrder), EFI_NO_MEDIA);
    EXPECT_THAT(DebugLog(), HasSubstr("legacy boot: 4 1 2 3\n"));
    BootOptionByNumber(1, std::array<uint16_t, 2>{1, 2});
    EXPECT_THAT(DebugLog(), HasSubstr("legacy boot: 3 5\n"));
}

TEST_F(Legacy, AGroupWhoseBootReturnsIsBootedAgainOnceForEachOfItsOtherDevices) {
    Discover();
    BootEntryByIndex(0, EntryOrder::BootOrder);
    const std::string& log = DebugLog();
    size_t boots = 0;
    for (size_t at = log.find("legacy boot:"); at != std::string::npos; at = log.find("legacy boot:", at + 1)) ++boots;
    EXPECT_EQ(boots, 3u);  // its three hard disks
}

TEST_F(Legacy, ADeviceDisabledInSetupStaysSoAtTheNextBoot) {
    RunBoot([&] {
        Discover();
        SetCurrentBbsGroup(0);
        Buffer copy = GetCachedVariableCopy(var::kLegacyDevOrder);
        EXPECT_EQ(AdjacentBbsGroupEntry(DiskOffset(0), false), 2);
        ApplyBbsPrioritySelection(4, DiskOffset(1), copy);
        ApplyBbsPrioritySelection(BootDisabledMarker(), DiskOffset(0), copy);
        PutBootOrder({2, 0, 1});
        EXPECT_EQ(SaveLegacyDevOrder(copy), EFI_SUCCESS);
        EXPECT_THAT(StoredDisks(), ElementsAre(4, 2, kOff | 1));
    });
    Discover();
    EXPECT_THAT(StoredDisks(), ElementsAre(4, 2, kOff | 1));
    EXPECT_EQ(BootOptionDisplayName(*FindBootOptionRecord(0)), u"USB 3 HDD");
    EXPECT_FALSE(IsBootEntryDisabled(2, EntryOrder::BootOrder));
    EXPECT_TRUE(IsBootEntryDisabled(3, EntryOrder::BootOrder));
    BootOptionByNumber(2, StoredBootOrder());
    EXPECT_THAT(DebugLog(), HasSubstr("legacy boot: 5 4 2 3\n"));
    // Chosen from the menu, it still does not boot.
    BootEntryByIndex(3, EntryOrder::BootOrder);
    EXPECT_THAT(DebugLog(), testing::Not(HasSubstr("legacy boot: 1")));
}

TEST_F(Legacy, TheRebuildDropsWhatNoLongerHolds) {
    constexpr uint16_t kPastTheTable = 77;
    PutOrder(ImageOf({{BBS_TYPE_EMBEDDED_NETWORK, {kOff | 5}}, {BBS_TYPE_HARDDRIVE, {2, kOff | 4, kPastTheTable, 1}}}));
    Discover();
    EXPECT_EQ(StoredImage(), ImageOf({{BBS_TYPE_HARDDRIVE, {2, 4, 1}}, {BBS_TYPE_EMBEDDED_NETWORK, {5}}}));
    EXPECT_THAT(StoredBootOrder(), ElementsAre(0, 2));
}

TEST_F(Legacy, ADamagedOrderIsLeftAloneAndNotBooted) {
    std::vector<uint8_t> damaged = ImageOf({{BBS_TYPE_HARDDRIVE, {1, 2, 4}}, {BBS_TYPE_CDROM, {3}}});
    damaged.pop_back();
    PutOrder(damaged);
    Start("legacy-bios");
    HandOver().Finish();
    EXPECT_EQ(StoredImage(), damaged);
    EXPECT_THAT(StoredBootOrder(), ElementsAre(0, 1, 2));
    EXPECT_THAT(DebugLog(), testing::Not(HasSubstr("legacy boot")));
}

TEST_F(Legacy, DefaultsFollowTheStoredOrderOfTheGroups) {
    const LegacyGroup disks = {BBS_TYPE_HARDDRIVE, {2, 1, 4}}, cd = {BBS_TYPE_CDROM, {3}},
                      network = {BBS_TYPE_EMBEDDED_NETWORK, {5}};
    Discover();
    EXPECT_EQ(AlignLegacyDevOrderGroups(ImageOf({network, cd, disks})), ImageOf({disks, cd, network}));
    EXPECT_EQ(AlignLegacyDevOrderGroups(ImageOf({cd, cd, disks})), std::nullopt);
    PutBootOrder({1, 2, 0});
    EXPECT_EQ(ReorderLegacyDevOrderImage(ImageOf({disks, cd, network})), ImageOf({cd, network, disks}));
    EXPECT_EQ(FindBootOptionRecord(0)->bbsGroupOffset, cd.Size() + network.Size());
}

// A board that once had a legacy BIOS keeps its order in the store. Without the BIOS the order waits as it is, and
// the other settings are saved.
TEST_F(Legacy, WithoutTheLegacyBiosTheStoredOrderWaitsAndTheRestIsSaved) {
    RunBoot([&] { Discover(); });
    const std::vector<uint8_t> stored = StoredImage();
    ASSERT_FALSE(stored.empty());
    Start();
    DiscoverBootOptions();
    ASSERT_EQ(WriteVariableCache(var::kBootTimeout, 0, AsBytes(uint16_t{3})), EFI_SUCCESS);
    EXPECT_EQ(SaveAllSettings(), EFI_SUCCESS);
    EXPECT_EQ(LoadAt<uint16_t>(ReadVariableByIndex(var::kBootTimeout)), 3);
    EXPECT_EQ(StoredImage(), stored);
}

}  // namespace
}  // namespace foyer::test
