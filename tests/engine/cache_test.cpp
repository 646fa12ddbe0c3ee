/*
 * Checks how settings travel between the variable cache and storage. An edit changes the cache,
 * SaveAllSettings carries it on to firmware variables and form drivers, and LoadPreviousValues
 * takes back what was not saved; the language is an exception, stored as soon as it is chosen.
 * Variables have to be in place before ReloadVariableCache or the opening of forms, since the
 * cache takes its values from storage there. FailCalls makes chosen firmware writes fail, which
 * shows what a partly failed save leaves behind.
 */
#include "base/event.h"
#include "base/text.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/options/records.h"
#include "engine/variables/orders.h"
#include "engine/variables/save.h"
#include "foyer/boot_variables.h"
#include "foyer/engine_settings.h"
#include "foyer/setup_events.h"
#include "foyer/setup_variable.h"
#include "tests/engine/settings_fixture.h"
#include "uefi/boot_manager.h"

namespace foyer::test {
namespace {

using namespace ifr;
using Order = std::vector<uint16_t>;

// Stands in a cached order where a disabled option would be. The option's own number is gone from
// that place, so a save has to put it back.
constexpr uint16_t kDisabled = 0xFFFF;
constexpr VariableNumber kSetup = 0;

TEST(Order, EditsKeepEachOptionOnceAndDisabledPlacesLast) {
    // A choice that is already in the list swaps places with the entry it replaces, and one that
    // is not simply overwrites it. Disabled places then move to the end: choosing 1 at position 2
    // of {1, 2, kDisabled} swaps to {kDisabled, 2, 1} and closes up to {2, 1, kDisabled}.
    const struct {
        Order before;
        size_t position;
        uint16_t choice;
        Order after;
    } cases[] = {
        {{1, 2, 3}, 0, kDisabled, {2, 3, kDisabled}}, {{1, 2, 3}, 0, 3, {3, 2, 1}},
        {{1, 2, kDisabled}, 2, 1, {2, 1, kDisabled}}, {{1, kDisabled, kDisabled}, 2, 3, {1, 3, kDisabled}},
        {{1, 2, kDisabled}, 0, 3, {3, 2, kDisabled}},
    };
    // Copied on purpose: the cases are const and the edit works in place.
    for (auto edit : cases) {
        EditOrderEntry(edit.before, edit.position, edit.choice, kDisabled);
        EXPECT_EQ(edit.before, edit.after);
    }
}

TEST_F(DriverTest, AStoredValueIsThereAfterAReboot) {
    RunBoot([] {
        StartDriver();
        WriteVariableCache(var::kBootTimeout, 0, AsBytes(uint16_t{42}));
        EXPECT_EQ(SaveAllSettings(), EFI_SUCCESS);
        // Written after the save, so it stays in the cache. Reading 43 below would mean that the
        // cache had outlived the reboot.
        WriteVariableCache(var::kBootTimeout, 0, AsBytes(uint16_t{43}));
    });
    StartDriver();
    EXPECT_EQ(ReadCachedValue<uint16_t>(var::kBootTimeout), 42);
}

// Each name is added to the driver's strings when a list first asks for it, under one token for every language.
TEST_F(DriverTest, ALanguageNameIsAddedOnFirstUseUnderOneToken) {
    StartDriver();
    WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime, AsBytes("en-US;fr-FR"));
    LoadLanguageList();
    ASSERT_EQ(EngineLanguageList().size(), 2);
    LanguageRecord& french = EngineLanguageList()[1];
    EXPECT_EQ(french.name, u"Fran\u00E7ais");
    EXPECT_EQ(french.nameToken, kNoString);

    const uint16_t token = LanguageNameToken(french);
    ASSERT_NE(token, kNoString);
    // A second request has to give the same token, not add the name again.
    EXPECT_EQ(LanguageNameToken(french), token);
    for (const char* code : {"en-US", "fr-FR"}) EXPECT_EQ(LookupHiiString(kOwnStrings, token, code), french.name);
}

class Cache : public SettingsTest {
protected:
    static std::string StoredLanguage() { return AsciiIn(VariableBytes(u"PlatformLang")); }

    // Puts the option both in its Boot#### variable and in the parsed records, so a save finds the
    // records that match the stored variables. The attributes come first in the variable, which is
    // why tests can read them back as its leading uint32_t.
    static void AddBootOption(uint16_t number, uint32_t attributes) {
        const Data option = ByteWriter()
                                .U32(attributes)
                                .U16(DevicePath().View().size())
                                .Utf16z(u"OS")
                                .Bytes(DevicePath().View())
                                .Take();
        PutVariable(Format(u"Boot%04X", number), EFI_GLOBAL_VARIABLE_GUID, option);
        BootOptions().records.push_back(*ParseLoadOption(number, option));
    }

    static Data BytesOf(const Order& order) { return DataOf(AsBytes(order)); }
};

TEST_F(Cache, ReadsZerosPastTheEndAndGrowsForAWrite) {
    // The upper half of this read lies past the end of the stored value and has to come back as
    // zeros.
    EXPECT_EQ(ReadCachedValue<uint32_t>(var::kBootTimeout) >> 16, 0);
    // Neither this write nor the silent one may raise the changed flag; the ordinary write further
    // down does.
    WriteVariableCache(var::kBootOptionCount, 0, Data{1});
    WriteVariableCacheSilent(var::kBootTimeout, 0, Data{1, 2});
    EXPECT_FALSE(SettingChangedFlag());
    // The value is two bytes long here. Writing at offset 4 makes it five, and the gap at 2 and 3
    // is filled with zeros.
    WriteVariableCache(var::kBootTimeout, 4, Data{5});
    EXPECT_TRUE(SettingChangedFlag());
    EXPECT_THAT(Cached(var::kBootTimeout), ElementsAre(1, 2, 0, 0, 5));
    // Numbers run from 0 to VariableCount() - 1, so the count itself is the first invalid one.
    EXPECT_EQ(WriteVariableCache(VariableCount(), 0, Data{1}), EFI_INVALID_PARAMETER);
}

TEST_F(Cache, HoldsNothingOfAValueKeptOnlyInItThatWasNeverWritten) {
    Open(Form(1, {Numeric({.id = 1, .store = 0}), Numeric({.id = 2, .store = 0})}), {0});
    const VariableNumber slots = Question(1).variable;
    ASSERT_TRUE(GetVariableRecord(slots)->cacheOnly);
    CurrentCache().Set(slots, {});
    EXPECT_THAT(DataOf(ReadVariableByIndex(slots)), IsEmpty());
    // Starts nonzero to show that a failed read still clears the caller's buffer.
    uint8_t value = 9;
    EXPECT_EQ(ReadVariableCache(slots, 0, AsMutableBytes(value)), EFI_INVALID_PARAMETER);
    EXPECT_EQ(value, 0);
    // Both questions share one record, a byte each. Writing the second creates the value, with a
    // zero for the first.
    Set(2, 4);
    EXPECT_THAT(Cached(slots), ElementsAre(0, 4));
}

TEST_F(Cache, StoresTheLanguageAtOnceAndTakesItBackOnlyToTheLastSave) {
    WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime, AsBytes("en-US;fr"));
    LoadLanguageList();
    OpenForms();
    SettingChangedFlag() = false;
    // The language is written as an index into the list, but the cache holds its code as text.
    // With two languages 1 is the last valid index, so 2 is refused and the text stays "en-US".
    EXPECT_EQ(WriteVariableCache(var::kLanguage, 0, Data{2}), EFI_INVALID_PARAMETER);
    EXPECT_EQ(AsciiIn(Cached(var::kLanguage)), "en-US");
    EXPECT_TRUE(SettingChangedFlag());

    // No save comes before the next check: the write itself reaches PlatformLang. ReadCachedValue
    // turns the cached code back into the index 1.
    ASSERT_EQ(WriteVariableCache(var::kLanguage, 0, Data{1}), EFI_SUCCESS);
    EXPECT_EQ(StoredLanguage(), "fr");
    EXPECT_EQ(ReadCachedValue<uint32_t>(var::kLanguage), 1);
    LoadPreviousValues();
    EXPECT_EQ(StoredLanguage(), "en-US");

    WriteVariableCache(var::kLanguage, 0, Data{1});
    ASSERT_EQ(SaveAllSettings(), EFI_SUCCESS);
    // Empties the record of writes, so that the last check sees only what LoadPreviousValues does.
    // With "fr" saved there is nothing to take back and nothing may be written.
    TakeVariableWrites();
    LoadPreviousValues();
    EXPECT_EQ(StoredLanguage(), "fr");
    EXPECT_THAT(TakeVariableWrites(), IsEmpty());
}

TEST_F(Cache, ShowsDisabledOptionsAsMarkersAndSavesThemAsAttributes) {
    AddBootOption(1, LOAD_OPTION_ACTIVE);
    AddBootOption(2, 0);
    // Hidden but not active, and still shown by its number: here only option 2, with neither
    // attribute, becomes a marker.
    AddBootOption(3, LOAD_OPTION_HIDDEN);
    PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE_GUID, BytesOf({1, 2, 3}));
    ReloadVariableCache();
    EXPECT_EQ(Cached(var::kBootOrder), BytesOf({1, kDisabled, 3}));

    int announcements = 0;
    const auto listener = Event::OnProtocol(kBootOrderChangedGuid, [&] { ++announcements; });
    ASSERT_EQ(SaveAllSettings(), EFI_SUCCESS);
    EXPECT_EQ(announcements, 0);

    // Replaces just the first entry, which makes the cached order {2, kDisabled, 3}. Option 1 is
    // no longer listed, so the save clears its active attribute and writes its number where the
    // marker stands, giving {2, 1, 3}.
    WriteVariableCache(var::kBootOrder, 0, BytesOf({2}));
    ASSERT_EQ(SaveAllSettings(), EFI_SUCCESS);
    EXPECT_EQ(VariableBytes(u"BootOrder"), BytesOf({2, 1, 3}));
    EXPECT_EQ(VariableAs<uint32_t>(u"Boot0001"), 0);
    EXPECT_EQ(VariableAs<uint32_t>(u"Boot0002"), LOAD_OPTION_ACTIVE);
    EXPECT_EQ(VariableAs<uint32_t>(u"Boot0003"), LOAD_OPTION_HIDDEN);
    EXPECT_EQ(announcements, 1);
}

// An option that refuses its new state keeps its old one, and is reported; the order and the rest are written, and
// whoever waits for the end of a save hears of it.
TEST_F(Cache, WritesTheBootOrderWhenAnOptionRefusesItsStateAndTellsOfTheSave) {
    AddBootOption(1, LOAD_OPTION_ACTIVE);
    AddBootOption(2, 0);
    PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE_GUID, BytesOf({1, 2}));
    ReloadVariableCache();
    // Turns {1, kDisabled} into {2, kDisabled}: option 2 is to be enabled and option 1 disabled,
    // but only the write to Boot0001 fails.
    WriteVariableCache(var::kBootOrder, 0, BytesOf({2}));
    int saved = 0;
    const auto listener = Event::OnProtocol(kAfterSaveGuid, [&] { ++saved; });
    FailCalls(Service::SetVariable, EFI_WRITE_PROTECTED, {.subject = u"Boot0001"});
    EXPECT_EQ(SaveAllSettings(), EFI_WRITE_PROTECTED);
    EXPECT_EQ(VariableAs<uint32_t>(u"Boot0001"), LOAD_OPTION_ACTIVE);
    EXPECT_EQ(VariableAs<uint32_t>(u"Boot0002"), LOAD_OPTION_ACTIVE);
    EXPECT_EQ(VariableBytes(u"BootOrder"), BytesOf({2, 1}));
    EXPECT_EQ(saved, 1);
}

TEST_F(Cache, KeepsTheBootOrderWhenSavedBeforeTheOptionsAreKnown) {
    // No option records exist for 4 and 5. Numbers without a record must not be taken for disabled
    // or dropped.
    PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE_GUID, BytesOf({4, 5}));
    ReloadVariableCache();
    EXPECT_EQ(SaveAllSettings(), EFI_SUCCESS);
    EXPECT_EQ(VariableBytes(u"BootOrder"), BytesOf({4, 5}));
}

TEST_F(Cache, MarksDisabledLegacyDevicesUpToAGroupThatOverruns) {
    // A group is two words, a length in bytes that counts itself, and the entries. The first
    // length, 6, covers itself, 3 and 0xFF05, and the entry with 0xFF in its high byte becomes
    // kDisabled. The second claims 10 where 4 bytes remain, so its 0xFF01 is left as it is.
    PutVariable(u"LegacyDevOrder", kLegacyDevOrderGuid, BytesOf({2, 0, 6, 3, 0xFF05, 3, 0, 10, 0xFF01}));
    ReloadVariableCache();
    EXPECT_EQ(Cached(var::kLegacyDevOrder), BytesOf({2, 0, 6, 3, kDisabled, 3, 0, 10, 0xFF01}));
}

TEST_F(Cache, ReportsASaveThatWouldLoseAnEditAndKeepsTheEdit) {
    Open(Form(1, Numeric({.id = 1})), {1});
    FailCalls(Service::SetVariable, EFI_WRITE_PROTECTED, {.subject = kSetupVariableName});
    Set(1, 2);
    EXPECT_EQ(SaveAllSettings(), EFI_SUCCESS) << "nothing in the locked variable has changed";

    // One edit goes to the driver and one to the locked variable. The failure of the second is
    // returned, yet the driver still receives its 3.
    Set(1, 3);
    WriteVariableCache(kSetup, 0, Data{0x5A});
    EXPECT_EQ(SaveAllSettings(), EFI_WRITE_PROTECTED);
    EXPECT_THAT(driver.storage, ElementsAre(3));
    // Nothing is edited again before the next save, so 0x5A can reach the variable only if the
    // cache still held it as unsaved.
    StopFailingCalls();
    EXPECT_EQ(SaveAllSettings(), EFI_SUCCESS);
    EXPECT_EQ(VariableAs<uint8_t>(kSetupVariableName, kSetupVariableGuid), 0x5A);
}

TEST_F(Cache, SavesNothingThatANoSubmitConditionRefuses) {
    Open(Form(1, Numeric({.id = 1}, NoSubmitIf(3, EqIdVal(1, 9)))), {1}, {{3, u"Not nine"}});
    Set(1, 9);
    TakeVariableWrites();
    EFI_STATUS status = EFI_SUCCESS;
    // The refusal waits for a key, so the save runs as a guest that can be sent Enter.
    Guest save([&] { status = SaveAllSettings(); });
    save.Press(u'\r');
    EXPECT_EQ(save.Finish(), GuestState::Returned);
    EXPECT_EQ(status, EFI_ABORTED);
    EXPECT_THAT(TakeVariableWrites(), IsEmpty());
    EXPECT_THAT(driver.storage, ElementsAre(1));
}

TEST_F(Cache, DiscardingCallsTheResetOffUnlessSomethingWasSaved) {
    Open(Form(1, Numeric({.id = 1})), {1});
    // A pending reset is called off with the discarded edit, unless an earlier save already needs
    // it. The value goes back to 1 both times.
    for (const bool saved : {false, true}) {
        Set(1, 2);
        ResetPending() = true;
        SavedWithReset() = saved;
        LoadPreviousValues();
        EXPECT_EQ(Value(1), 1);
        EXPECT_EQ(ResetPending(), saved);
    }
}

TEST_F(Cache, LengthensAnOldSettingsVariable) {
    // One byte shorter than the current structure. The fill shows that the old content is kept and
    // only a zero is added.
    Data settings(sizeof(EngineSettings) - 1, 0xA1);
    PutVariable(kEngineSettingsName, kEngineSettingsGuid, settings, kStoredBootOnly);
    // Fails a single write: the first call has to report it, and the second has to complete the
    // work.
    FailCalls(Service::SetVariable, EFI_OUT_OF_RESOURCES, {.subject = kEngineSettingsName, .times = 1});
    EXPECT_EQ(ReleaseEngineResources(EnsureEngineSettingsVariable()), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(ReleaseEngineResources(EnsureEngineSettingsVariable()), EFI_SUCCESS);
    settings.push_back(0);
    EXPECT_EQ(VariableBytes(kEngineSettingsName, kEngineSettingsGuid), settings);
}

}  // namespace
}  // namespace foyer::test
