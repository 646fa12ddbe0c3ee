// The forms compiler's outputs, judged by the engine's own readers.
#include "board/forms/main_forms.h"

#include "board/forms/board_settings.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/variables/defaults.h"
#include "foyer/engine_settings.h"
#include "foyer/engine_variables.h"
#include "foyer/main_form_set.h"
#include "foyer/setup_variable.h"
#include "tests/firmware/firmware.h"
#include "tests/support/paths.h"

namespace foyer::test {
namespace {

class MainForms : public FirmwareTest {
protected:
    MainForms() { EXPECT_EQ(board::InstallMainForms(), EFI_SUCCESS); }

    void BuildTables() {
        ASSERT_EQ(MapFormTables(Bytes(section_).subspan(sizeof(EFI_GUID))), EFI_SUCCESS);
        ASSERT_EQ(BuildFormTables(), EFI_SUCCESS);
    }

    // The engine then takes the forms for changed ones, and parses them.
    void FalsifyStoredPackageLength() {
        const auto header = *LoadAt<SetupDataHeader>(section_, sizeof(EFI_GUID));
        section_[sizeof(EFI_GUID) + header.formSetLengths] ^= 1;
    }

    std::vector<uint8_t> section_ = ReadHostFile(BuildPath("generated/setup_data.bin"));
};

int FormIdOf(uint16_t page) {
    return page == kNoPage ? -1 : GetPageRecord(page)->formId;
}

std::string Describe(const ControlRecord& c) {
    const auto offset = [](IfrOp op) { return op ? op.Offset() : 0; };
    const auto isZero = [](uint8_t byte) { return byte == 0; };
    const auto value = [&](const auto& bytes) {
        return std::ranges::all_of(bytes, isZero) ? std::vector<uint8_t>() : bytes;
    };
    return testing::PrintToString(std::tuple(static_cast<int>(c.type), c.questionId, c.promptToken, c.helpToken,
                                             c.skippedOps, c.variable, FormIdOf(c.destination), c.resetRequired,
                                             c.readOnly, c.interactive, int{c.refreshInterval}, offset(c.op),
                                             offset(c.condition), offset(c.check), value(c.standardDefault),
                                             value(c.manufacturingDefault), c.defaults.size()));
}

std::vector<std::string> DescribeMainFormSet() {
    std::vector<std::string> lines;
    for (const PageRecord& page : Tables().pages) {
        if (page.handle == nullptr) continue;
        lines.push_back(
            testing::PrintToString(std::tuple("form", page.formId, page.titleToken, FormIdOf(page.parent))));
        for (const ControlRecord& control : page.controls) lines.push_back(Describe(control));
    }
    return lines;
}

TEST_F(MainForms, TheStoredPagesAreWhatTheParserMakesOfTheForms) {
    BuildTables();
    const auto stored = DescribeMainFormSet();
    const PageRecord* security = FindPageByFormId(kMainFormSetGuid, 10020);
    ASSERT_NE(security, nullptr);
    const auto restricted = [](const ControlRecord& control) { return control.userAccess != UserAccess::ByConditions; };
    ASSERT_TRUE(std::ranges::any_of(security->controls, restricted)) << "only stored records have access modes";

    FalsifyStoredPackageLength();
    BuildTables();
    ASSERT_TRUE(std::ranges::none_of(FindPageByFormId(kMainFormSetGuid, 10020)->controls, restricted));
    const auto parsed = DescribeMainFormSet();
    ASSERT_EQ(stored.size(), parsed.size());
    for (size_t index = 0; index < stored.size(); ++index) ASSERT_EQ(stored[index], parsed[index]) << "line " << index;
}

TEST_F(MainForms, TheFirstValuesAndBothStoresHoldTheQuestionsDefaults) {
    const auto first = VariableBytes(kSetupVariableName, kSetupVariableGuid);
    ASSERT_EQ(first.size(), sizeof(SetupVariable));
    EXPECT_EQ(VariableAttributes(kEngineSettingsName, kEngineSettingsGuid), kStoredBootOnly);

    // No question edits the performance mode, so only a store can bring it back.
    auto edited = first;
    edited[offsetof(SetupVariable, performanceMode)] = 3;
    PutVariable(kSetupVariableName, kSetupVariableGuid, edited);
    BuildTables();
    ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
    EXPECT_TRUE(SameBytes(StandardDefaults().Get(0), first));

    const auto settings = [](VariableCache& cache) {
        return *LoadAt<board::BoardSettings>(cache.Get(0), offsetof(SetupVariable, board41));
    };
    EXPECT_EQ(settings(StandardDefaults()).virtualization, 0);
    EXPECT_EQ(settings(ManufacturingDefaults()).virtualization, 1);
    EXPECT_EQ(settings(StandardDefaults()).pciLatency, 0x1A);
}

}  // namespace
}  // namespace foyer::test
