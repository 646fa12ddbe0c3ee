/*
 * Checks where default values come from and what loading them may change. The values in storage
 * form the base, defaults from the forms replace them, and the NVAR stores replace those in turn;
 * the results are kept in a standard and a manufacturing cache beside the current one. Stores
 * built by hand first test the reader alone, then feed the fixture through a variable that has to
 * be written before the forms are opened. The remaining tests cover user defaults, which are saved
 * as a snapshot and restored into the current cache, and passwords, which no kind of default may
 * overwrite.
 */
#include "engine/variables/defaults.h"

#include <numeric>

#include "engine/forms/package_changes.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/save.h"
#include "engine/variables/snapshot.h"
#include "engine/variables/storage.h"
#include "engine/variables/user_defaults.h"
#include "foyer/engine_settings.h"
#include "foyer/engine_variables.h"
#include "foyer/setup_variable.h"
#include "tests/engine/settings_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;

constexpr EFI_GUID kStoreGuid = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"_guid;

// One checksummed record. Without a name it is a newer version; a chained one has its next version right behind it.
struct Nvar {
    std::string name;
    Data data;
    // Written only for a named record; a nameless one carries neither name nor GUID.
    EFI_GUID guid = kStoreGuid;
    bool chained = false;
    // Makes the checksum one too high.
    bool damaged = false;
};

Data Store(std::initializer_list<Nvar> records) {
    ByteWriter store;
    for (const Nvar& record : records) {
        const uint8_t flags = record.name.empty() ? 0x98 : 0x96;
        ByteWriter body;
        if (!record.name.empty()) body.Guid(record.guid).Asciiz(record.name);
        // The data is followed by a four-byte trailer: a 1, room for the checksum, and the
        // trailer's own size.
        Data bytes = body.Bytes(record.data).U8(1).U8(0).U16(4).Take();
        // Ten bytes of header: the signature, this size, and the word that holds the link and the
        // flags.
        const auto size = static_cast<uint16_t>(10 + bytes.size());
        // Makes the body, the flags and both bytes of the size add up to 0 modulo 256; the room
        // for the checksum still holds 0 and does not disturb the sum. A nameless record with data
        // {2} has size 15, so 0x98 + 15 + 2 + 1 + 4 = 174 and the checksum is 82.
        bytes.end()[-3] = record.damaged - std::accumulate(bytes.begin(), bytes.end(), flags + size + (size >> 8));
        store.Bytes(AsBytes(std::string_view("NVAR"))).U16(size);
        // The low 24 bits hold the distance to the next version. Since that one lies right behind,
        // the distance is the record's own size; 0xFFFFFF means there is none.
        store.U32(flags << 24 | (record.chained ? size : 0xFFFFFF)).Bytes(bytes);
    }
    return store.Take();
}

std::optional<Data> Find(Bytes store, std::u16string_view name) {
    // Nothing and an empty value are different results, and the data is copied out of the store.
    const auto data = ReadNvarData(OpenNvarStore(store), name, kStoreGuid);
    return data ? std::optional(DataOf(*data)) : std::nullopt;
}

TEST(NvarStore, GivesTheNewestUndamagedVersion) {
    // Chain leads through {2} and {3, 3} to a damaged {4}, so {3, 3} is the newest usable version.
    // Linked points at Last, which has a name of its own and so is no version of Linked.
    const Data store = Store({{.name = "Bad", .data = {9}, .damaged = true},
                              {.name = "Chain", .data = {1}, .chained = true},
                              {.name = "", .data = {2}, .chained = true},
                              {.name = "", .data = {3, 3}, .chained = true},
                              {.name = "", .data = {4}, .damaged = true},
                              {.name = "Linked", .data = {6}, .chained = true},
                              {.name = "Last", .data = {5}}});
    EXPECT_EQ(Find(store, u"Bad"), std::nullopt);
    EXPECT_EQ(Find(store, u"Chain"), (Data{3, 3}));
    EXPECT_EQ(Find(store, u"Linked"), Data{6}) << "its chain leads to another variable";
    EXPECT_EQ(Find(store, u"Last"), Data{5});
    EXPECT_EQ(Find(store, u"Las"), std::nullopt);
    // One byte short, the last record no longer fits in the store and must not be read.
    EXPECT_EQ(Find(Bytes(store).first(store.size() - 1), u"Last"), std::nullopt);
    EXPECT_EQ(Find(Data(64, 0xFF), u"Last"), std::nullopt);
}

TEST(NvarStore, ChecksGuidIndexesAndTrailerSizes) {
    const auto store = [](uint8_t guidIndex, uint16_t trailerSize) {
        ByteWriter out;
        // The size 19 is the 10-byte header, the index, four bytes of UTF-16 name, one byte of
        // data and a trailer of three.
        out.Bytes(AsBytes(std::string_view("NVAR"))).U16(19).U32(0x90FFFFFF).U8(guidIndex).Utf16z(u"A").U8(7);
        // The GUIDs lie behind the record and are counted back from the end of the store: index 1
        // is kStoreGuid, index 0 the one after it. Index 200 would lie far before the store's
        // first byte, and a trailer of 500 is larger than its record.
        return out.U8(0).U16(trailerSize).Guid(kStoreGuid).Guid({}).Take();
    };
    EXPECT_EQ(Find(store(1, 3), u"A"), Data{7});
    EXPECT_EQ(Find(store(0, 3), u"A"), std::nullopt);
    EXPECT_EQ(Find(store(200, 3), u"A"), std::nullopt);
    EXPECT_EQ(Find(store(1, 500), u"A"), std::nullopt);
}

class Defaults : public SettingsTest {
protected:
    // Fills everything but the last byte, which these tests use as a setting that defaults may
    // change.
    static void StorePasswords(uint8_t fill) {
        Data settings(sizeof(EngineSettings), fill);
        settings.back() = 0;
        PutVariable(kEngineSettingsName, kEngineSettingsGuid, settings, kStoredBootOnly);
    }

    // The third question has no default, so its stored value has to show through in every result.
    const Ops form = Form(1, {Numeric({.id = 1}, {Default(0, 10), Default(kManufacturingDefaultsId, 11)}),
                              Numeric({.id = 2, .offset = 1}, {Default(0, 20), Default(kManufacturingDefaultsId, 21)}),
                              Numeric({.id = 3, .offset = 2})});
};

TEST_F(Defaults, ComeFromStorageThenFormsThenStores) {
    // The damaged record is passed over and the next one leads on to {77}. That is a single byte,
    // so only the first question takes its default from the store; the second keeps the 20 of its
    // form and the third the stored 3. The manufacturing values get nothing from this store.
    PutVariable(kStandardDefaultsName, kDefaultStoresGuid,
                Store({{.name = "Data", .data = {66, 66, 66}, .guid = kGuid, .damaged = true},
                       {.name = "Data", .data = {55}, .guid = kGuid, .chained = true},
                       {.name = "", .data = {77}}}));
    Open(form, {1, 2, 3});
    const VariableNumber data = Question(1).variable;
    EXPECT_THAT(Cached(data), ElementsAre(1, 2, 3));
    EXPECT_THAT(DataOf(StandardDefaults().Get(data)), ElementsAre(77, 20, 3));
    EXPECT_THAT(DataOf(ManufacturingDefaults().Get(data)), ElementsAre(11, 21, 3));

    // Changes the current cache only. The driver's storage keeps 1, 2, 3 until a save, but a reset
    // is already noted as needed.
    LoadDefaultValues(StandardDefaults());
    EXPECT_THAT(Cached(data), ElementsAre(77, 20, 3));
    EXPECT_THAT(driver.storage, ElementsAre(1, 2, 3));
    EXPECT_TRUE(ResetPending());
}

// The board's stores come from its forms compiler, which shares no code with the reader. A setting that no question
// shows has its default only there.
TEST_F(Defaults, OfTheBoardComeFromTheStoresThatItsCompilerWrote) {
    auto setup = *VariableAs<SetupVariable>(kSetupVariableName, kSetupVariableGuid);
    // Stored as 0 so that the 1 found in both default caches cannot have come from storage.
    setup.performanceMode = 0;
    PutVariable(kSetupVariableName, kSetupVariableGuid, AsBytes(setup));
    OpenForms();
    const auto defaultOf = [](const VariableCache& cache) { return LoadAt<SetupVariable>(cache.Get(0)); };
    EXPECT_EQ(LoadAt<SetupVariable>(CurrentCache().Get(0))->performanceMode, 0);
    EXPECT_EQ(defaultOf(StandardDefaults())->performanceMode, 1);
    EXPECT_EQ(defaultOf(ManufacturingDefaults())->performanceMode, 1);
}

// No store names it, and the forms' defaults reach it all the same.
TEST_F(Defaults, ReachAQuestionKeptInAUefiVariable) {
    PutVariable(u"Efi", kGuid, Data{1, 2});
    driver.Publish(FormSet(kGuid, {EfiVarStore(1, kGuid, "Efi", 2),
                                   Form(1, {Numeric({.id = 1}, {Default(0, 10), Default(kManufacturingDefaultsId, 11)}),
                                            Numeric({.id = 2, .offset = 1})})}));
    OpenForms();
    const VariableNumber efi = Question(1).variable;
    ASSERT_TRUE(IsUefiVariableRecord(efi));
    // The second question has no default and keeps the stored 2 in both caches.
    EXPECT_THAT(DataOf(StandardDefaults().Get(efi)), ElementsAre(10, 2));
    EXPECT_THAT(DataOf(ManufacturingDefaults().Get(efi)), ElementsAre(11, 2));
}

// Storage holds no value of the variable and its question has no default, so the store's value is all there is.
TEST_F(Defaults, OfAStoreKeepTheirOwnSizeWhereNothingElseGivesAValue) {
    PutVariable(kStandardDefaultsName, kDefaultStoresGuid, Store({{.name = "Efi", .data = {7, 8}, .guid = kGuid}}));
    // The variable is declared with four bytes and the store gives two; the result stays at two
    // and is not padded.
    driver.Publish(FormSet(kGuid, {EfiVarStore(1, kGuid, "Efi", 4), Form(1, {Numeric({.id = 1})})}));
    OpenForms();
    EXPECT_THAT(DataOf(StandardDefaults().Get(Question(1).variable)), ElementsAre(7, 8));
}

TEST_F(Defaults, OfAnInteractiveQuestionAreItsDriversChoice) {
    Open(Form(1, {Numeric({.id = 1, .flags = EFI_IFR_FLAG_CALLBACK}, Default(0, 10)),
                  Numeric({.id = 2, .offset = 1, .flags = EFI_IFR_FLAG_CALLBACK}, Default(0, 20))}),
         {1, 2});
    // Writes 99 on every call but reports success only for question 1. An answer that comes with
    // an error must be ignored, so question 2 falls back to the 20 of its form.
    driver.answer = [](const FormDriver::Call& call, EFI_IFR_TYPE_VALUE& value, auto&) {
        value.u8 = 99;
        return call.action == EFI_BROWSER_ACTION_DEFAULT_STANDARD && call.questionId == 1 ? EFI_SUCCESS
                                                                                          : EFI_UNSUPPORTED;
    };
    LoadDefaultValues(StandardDefaults());
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(99, 20));
}

TEST_F(Defaults, LeavePasswordsAlone) {
    StorePasswords(0xA1);
    PutVariable(kStandardDefaultsName, kDefaultStoresGuid,
                Store({{.name = "NRXQSESetup", .data = Data(sizeof(EngineSettings), 2), .guid = kEngineSettingsGuid}}));
    OpenForms();
    Data expected(sizeof(EngineSettings), 0xA1);
    // Of the store's value only the last byte gets through; the bytes before it keep what storage
    // holds.
    expected.back() = 2;
    EXPECT_EQ(DataOf(StandardDefaults().Get(var::kEngineSettings)), expected);

    // Loading must keep the bytes that the current cache holds now, not those copied into the
    // defaults when the forms were opened.
    expected.front() = 0xB2;  // changed since setup was entered
    WriteVariableCache(var::kEngineSettings, 0, Data{0xB2});
    LoadDefaultValues(StandardDefaults());
    EXPECT_EQ(Cached(var::kEngineSettings), expected);
}

TEST_F(Defaults, DoNotReplaceTheStoredValuesOfALateFormSet) {
    OpenForms();
    // Arrives after the defaults were set up. Draining the queue adds its variable to all the
    // caches, but the current one must take the stored values.
    Publish(form, {1, 2, 3});
    DrainFormNotifyQueue();
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(1, 2, 3));
    EXPECT_THAT(DataOf(StandardDefaults().Get(Question(1).variable)), ElementsAre(10, 20, 3));
}

TEST_F(Defaults, OfTheUserComeBackWithoutThePasswords) {
    StorePasswords(0xA1);
    Open(form, {1, 2, 3});
    // Never saved to the driver, so the 22 that comes back shows that the snapshot is taken from
    // the cache.
    Set(2, 22);
    ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
    const Data snapshot = VariableBytes(kUserDefaultsName, kUserDefaultsGuid);
    // A run of eight fill bytes would mean that password bytes had been copied into the snapshot.
    EXPECT_EQ(std::search_n(snapshot.begin(), snapshot.end(), 8, 0xA1), snapshot.end());

    Set(1, 5);
    Set(2, 6);
    // Gives every byte a value that the snapshot lacks. After the restore only the last one
    // returns to the saved 0, and the others keep their 1.
    WriteVariableCache(var::kEngineSettings, 0, Data(sizeof(EngineSettings), 1));
    ASSERT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(1, 22, 3));
    Data expected(sizeof(EngineSettings), 1);
    expected.back() = 0;
    EXPECT_EQ(Cached(var::kEngineSettings), expected);
    EXPECT_TRUE(ResetPending());
}

TEST_F(Defaults, OfTheUserFollowAMovedVariableButNotAResizedOrDamagedOne) {
    Open(form, {1, 2, 3});
    const VariableNumber data = Question(1).variable;
    // Packs a single entry, puts it in the cache in place of the stored snapshot and restores it.
    // Cutting bytes off its end imitates a damaged one.
    const auto restore = [](VariableNumber number, Data value, size_t cut = 0) {
        const SnapshotEntry entry{number, kGuid, u"Data", value};
        const Buffer snapshot = *PackSnapshot({&entry, 1});
        EXPECT_EQ(snapshot.size(), 4 + 102 + value.size());
        CurrentCache().SetCopy(var::kUserDefaults, Bytes(snapshot).first(snapshot.size() - cut));
        return RestoreUserDefaults();
    };
    EXPECT_EQ(restore(data, {7, 7, 7}, 1), EFI_VOLUME_CORRUPTED);
    // An entry whose size no longer matches is skipped without an error, so one resized variable
    // does not make the whole restore fail.
    EXPECT_EQ(restore(data, {8, 8}), EFI_SUCCESS);
    EXPECT_THAT(Cached(data), ElementsAre(1, 2, 3));
    // No variable has this number. The entry is found again by its GUID and name, so a snapshot
    // remains usable when the numbering changes.
    EXPECT_EQ(restore(0xFFFFFFF0, {9, 9, 9}), EFI_SUCCESS);
    EXPECT_THAT(Cached(data), ElementsAre(9, 9, 9));
}

}  // namespace
}  // namespace foyer::test
