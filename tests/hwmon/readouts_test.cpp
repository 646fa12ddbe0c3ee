// The board's readings as texts, the performance mode, and the memory controller's timings.
#include <gmock/gmock.h>

#include "base/protocol.h"
#include "base/text.h"
#include "board/platform/chipset.h"
#include "engine/variables/save.h"
#include "foyer/readout_protocols.h"
#include "hwmon/board_info.h"
#include "hwmon/fan_model.h"
#include "hwmon/memory_timings.h"
#include "hwmon/performance_mode.h"
#include "tests/support/hwmon.h"

namespace foyer::test {
namespace {

// Starts a virtual board from a string of options, asks the readout functions for values or texts,
// and compares the results exactly, including the colour marks ahead of them. Most tests change
// one input after StartBoard: they take a protocol away, put a small fake in its place, or alter
// the settings behind Fans(), SetupSettings() and Overclock(). A fake is installed after the
// board's own provider has been removed, so that the lookup can find no other. The performance
// mode tests depend on call order, because a sync compares the overclock bytes with those
// remembered earlier.
const std::u16string kRed = kOutOfRangeMark;
const std::u16string kGrey = kLabelMark;
const std::u16string kWhite = kValueMark;

class ReadoutTest : public HwMonTest {};

// Leaves no terminating zero in the module field, so a reader that looks for one without a bound
// would run on into the rest of the record.
EFI_STATUS EFIAPI FillWholeModuleText(size_t, DimmRecord* record) {
    std::fill(std::begin(record->module), std::end(record->module), u'M');
    record->sizeMb = 32768;
    record->speedMhz = 3600;
    return EFI_SUCCESS;
}

TEST_F(ReadoutTest, FormatsTheBoardsValues) {
    // The rail is given in millivolts, so 2900 becomes 2.900 V. It and the 90 degrees are outside
    // their limits and gain the red mark, while the 5 V rail keeps its default and stays plain.
    StartBoard("rail-3v3=2900 fans=1,2 cpu-temperature=90");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Rail3V3), kRed + u"2.900 V");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Rail5V), u"5.040 V");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuTemperature), kRed + u"90\u00B0C");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuFrequency), u"3600 MHz");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::ReferenceClock), u"100.0 MHz");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuRatio), u"36x");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::MemorySummary), u"16384 MB (DDR4 3200MHz)");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Chassis2Fan), kGrey + u"N/A");  // header 3 has no fan
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuFan), u"2400 RPM");
    // The version is the build's setting, in its two parts.
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Model),
              u"KRG M100-BASE SERIES    BIOS Ver. " + Widen(FOYER_VERSION_MAJOR FOYER_VERSION_MINOR));
    // A number that names no item gives no text at all, which callers can tell from the grey N/A
    // of an item without a reading.
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem(20)), std::nullopt);
    // The brand breaks at its last space within 38 characters.
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuBrand), u"Virtual 8-Core Desktop Processor @\n3.60 GHz");
}

TEST_F(ReadoutTest, SlowFansAreHighlightedAboveTheirLimit) {
    StartBoard("cpu-temperature=20");  // every fan at its start duty of 90
    // The limit is a step and not a speed: step 6 stands for 700 RPM, so a fan turning at 635 RPM
    // is below it and is marked red.
    Fans().fans[1].lowSpeedLimit = 6;  // 700 RPM
    Fans().fans[2].lowSpeedLimit = 0;  // never warns
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Chassis1Fan), kRed + u"635 RPM");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Chassis2Fan), u"635 RPM");
}

TEST_F(ReadoutTest, MissingProvidersGiveZeroAndNotAnError) {
    StartBoard();
    for (const EFI_GUID& guid : {CpuSummaryProtocol::kGuid, SensorReadProtocol::kGuid, DramVoltageProtocol::kGuid,
                                 ProcessorInfoProtocol::kGuid, DimmInfoProtocol::kGuid}) {
        RemoveProtocol(guid);
    }
    // The value falls back to zero, and the texts below then follow from it: a rail at 0 V is out
    // of range and red, while a fan at 0 RPM reads as absent.
    EXPECT_EQ(GetBoardValue(BoardValue::CpuTemperature), 0u);
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::Rail12V), kRed + u"0.000 V");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuFan), kGrey + u"N/A");
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuBrand), u" ");
    // Without the provider the value after the label stays empty. N/A is kept for a slot that the
    // provider reports as having no module.
    EXPECT_EQ(FormatDimmSlot(0), kGrey + u"DIMM_A1: " + kWhite);

    // The formatter needs the cached fan settings even for items that have nothing to do with
    // fans, so the processor frequency loses its text too.
    Uncache(kFanSettingsName);
    EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuFrequency), std::nullopt);
}

// Adding one makes the answer to code 0 a 1, which tells a question asked with code 0 from a
// reading that was never requested.
int32_t EFIAPI SpeedOfCode(SensorCode code) {
    return static_cast<int32_t>(code) + 1;
}

// Every fan id asks the sensors with its own code, the ids without a fan with none.
TEST_F(ReadoutTest, FanSpeedsComeByTheirSensorCodes) {
    StartBoard();
    // Just the speed reader is filled in, so a fan id that asked for another kind of reading would
    // call a null pointer. The object is static because the installed protocol refers to it.
    static SensorReadProtocol sensors = {nullptr, nullptr, SpeedOfCode};
    RemoveProtocol(SensorReadProtocol::kGuid);
    ASSERT_EQ(InstallProtocol(sensors), EFI_SUCCESS);
    // Indexed by the distance from kFirstFanId, so the range up to kLastFanId must not exceed
    // these seven entries. The fifth and sixth ids ask with code 0 and therefore read 1.
    const uint64_t codes[] = {2530, 2532, 2534, 2536, 0, 0, 2538};
    for (uint32_t id = kFirstFanId; id <= kLastFanId; ++id) {
        EXPECT_EQ(GetBoardValue(BoardValue(id)), codes[id - kFirstFanId] + 1) << id;
    }
}

TEST_F(ReadoutTest, RatiosKeepTheirSignificantDigits) {
    struct Case {
        uint32_t thousandths;
        const char16_t* text;
    };
    // Trailing zeros go and inner ones stay: 36250 gives 36.25 and 36050 gives 36.05. With no
    // fraction left, as for 36000, the point goes as well.
    for (const Case& c : {Case{36250, u"36.25x"}, Case{36500, u"36.5x"}, Case{36125, u"36.125x"},
                          Case{36050, u"36.05x"}, Case{36000, u"36x"}}) {
        static CpuSummaryProtocol summary;
        summary.ratioThousandths = c.thousandths;
        StartBoard();
        RemoveProtocol(CpuSummaryProtocol::kGuid);
        ASSERT_EQ(InstallProtocol(summary), EFI_SUCCESS);
        EXPECT_EQ(FormatBoardInfoItem(BoardInfoItem::CpuRatio), c.text);
    }
}

TEST_F(ReadoutTest, MemorySlotsShowTheirModulesWithinTheLimit) {
    StartBoard("dimms=1");
    // The option names a slot index and not a number of modules: index 1 is DIMM_A2, so DIMM_A1 is
    // empty.
    EXPECT_EQ(FormatDimmSlot(0), kGrey + u"DIMM_A1: " + kWhite + u"N/A");
    EXPECT_EQ(FormatDimmSlot(1), kGrey + u"DIMM_A2: " + kWhite + u"Virtual DDR4 UDIMM 8192MB 3200MHz");
    EXPECT_EQ(FormatDimmSlot(4), std::nullopt);

    // A module text of another driver that fills its field and has no end.
    static DimmInfoProtocol longNames = {FillWholeModuleText};
    RemoveProtocol(DimmInfoProtocol::kGuid);
    ASSERT_EQ(InstallProtocol(longNames), EFI_SUCCESS);
    // The fake ignores the slot number, so slot 2 has a module now. A size of exactly the limit
    // shows that the endless name was cut there.
    EXPECT_EQ(FormatDimmSlot(2)->size(), kReadoutTextLimit);
}

TEST_F(ReadoutTest, ProcessorIdentityComesFromTheChipset) {
    StartBoard();
    EXPECT_EQ(GetCpuGeneration(), 3);
    EXPECT_FALSE(IsCpuFamily17hModel08h());
    ASSERT_TRUE(ReadPlatformTypeCode());
    EXPECT_EQ(ReadPlatformTypeCode()->code, 1);
}

TEST_F(ReadoutTest, PerformanceModeSetsTheOverclockFields) {
    StartBoard();
    // The stored number 1 is the standard mode. Choosing the mode that is already stored must not
    // ask for a reset.
    SetupSettings().performanceMode = 1;
    ResetPending() = false;
    SetSystemPerformanceMode(PerformanceMode::Standard);
    EXPECT_FALSE(ResetPending());

    SetSystemPerformanceMode(PerformanceMode::Performance);
    EXPECT_EQ(SetupSettings().performanceMode, 2);
    EXPECT_EQ(Overclock()[20], 0);
    EXPECT_EQ(Overclock()[15], 1);
    EXPECT_TRUE(ResetPending());
    SyncPerformanceMode();
    EXPECT_EQ(GetSystemPerformanceMode(), PerformanceMode::Performance);

    // The byte no longer matches what the performance mode wrote and remembered, so the next sync
    // reports a customized mode.
    Overclock()[15] = 0;  // changed on an advanced page
    SyncPerformanceMode();
    EXPECT_EQ(GetSystemPerformanceMode(), PerformanceMode::Customized);
}

TEST_F(ReadoutTest, AModeIsKeptWithoutOverclockSettings) {
    StartBoard();
    // There are no overclock fields to write now, yet the choice must still be stored and the
    // reset requested.
    Uncache(kOverclockSettingsName);
    SetupSettings().performanceMode = 1;
    ResetPending() = false;
    SetSystemPerformanceMode(PerformanceMode::Performance);
    EXPECT_EQ(GetSystemPerformanceMode(), PerformanceMode::Performance);
    EXPECT_TRUE(ResetPending());
}

TEST_F(ReadoutTest, FirstSyncOnlyRemembers) {
    StartBoard();
    SetupSettings().performanceMode = 0;
    // This change comes before anything was remembered, so the first sync takes 7 as its starting
    // point and leaves the mode alone.
    Overclock()[20] = 7;
    SyncPerformanceMode();
    EXPECT_EQ(GetSystemPerformanceMode(), PerformanceMode::PowerSaving);
    // Takes the present bytes as the new reference; the change from 7 to 1 after it is what the
    // second sync notices.
    RememberOcSettings();
    Overclock()[20] = 1;
    SyncPerformanceMode();
    EXPECT_EQ(GetSystemPerformanceMode(), PerformanceMode::Customized);
}

TEST_F(ReadoutTest, MemoryTimingsOfThePopulatedChannels) {
    StartBoard("channels=a");
    EXPECT_EQ(IsDramTimingItem(2038), DramTimingKind::Channels);
    // Channel values are right-aligned in five characters, while the zero column further down is
    // three wide.
    EXPECT_EQ(FormatDramTimingItem(2038, kDramChannelAColumn), u"   16");
    EXPECT_EQ(FormatDramTimingItem(2044, kDramChannelAColumn), u"   38");
    EXPECT_EQ(FormatDramTimingItem(2106, kDramChannelAColumn), u"    2");  // shown from 1
    EXPECT_EQ(FormatDramTimingItem(2108, kDramChannelAColumn), u"   24");  // a coded value
    EXPECT_EQ(FormatDramTimingItem(2113, kDramChannelAColumn), u"   60");
    // Channel B has no module, so its cell is blank and not N/A or zero; an unknown column number
    // is treated the same way.
    EXPECT_EQ(FormatDramTimingItem(2038, kDramChannelBColumn), u"");
    EXPECT_EQ(FormatDramTimingItem(2108, kDramChannelBColumn), u"");
    EXPECT_EQ(FormatDramTimingItem(2038, 2), u"");
    EXPECT_EQ(FormatDramTimingItem(2038, kDramZeroColumn), u"  0");
    EXPECT_EQ(IsDramTimingItem(2183), std::nullopt);  // only on the other platforms
    EXPECT_EQ(IsDramTimingItem(1234), std::nullopt);
}

TEST_F(ReadoutTest, VoltagesOfTheSupplies) {
    StartBoard();
    struct Case {
        uint16_t key;
        const char16_t* text;
    };
    for (const Case& c : {Case{1969, u"1.350V"}, Case{1978, u"1.205V"}, Case{1972, u"1.005V"}, Case{1888, u"1.050V"}}) {
        EXPECT_EQ(IsDramTimingItem(c.key), DramTimingKind::Voltage);
        EXPECT_EQ(FormatDramTimingItem(c.key, kDramVoltageColumn), c.text);
    }
    // With no source the supply still has a text, at zero volts, and does not vanish from the
    // page.
    RemoveProtocol(kDramVoltageSourceGuid);
    EXPECT_EQ(FormatDramTimingItem(1969, kDramVoltageColumn), u"0.000V");
}

TEST_F(ReadoutTest, ControllerThatNeverAnswersDoesNotHang) {
    // The controller stays busy for good, so the read has to give up by itself. That this test
    // ends is part of what it checks.
    StartBoard("memory-controller=stuck");
    IsDramTimingItem(2108);
    EXPECT_EQ(FormatDramTimingItem(2108, kDramChannelAColumn), u"  N/A");
}

TEST_F(ReadoutTest, OtherPlatformsReadThroughTheManagementNetwork) {
    // Type 3 has its own set of items: 2183 is known here but not on the default board, and 2040
    // is unknown.
    StartBoard("platform-type=3 channels=b");
    EXPECT_EQ(IsDramTimingItem(2183), DramTimingKind::Channels);
    EXPECT_EQ(IsDramTimingItem(2040), std::nullopt);
    EXPECT_EQ(FormatDramTimingItem(2183, kDramChannelAColumn), u"");
    EXPECT_EQ(FormatDramTimingItem(2183, kDramChannelBColumn), u"    0");
}

}  // namespace
}  // namespace foyer::test
