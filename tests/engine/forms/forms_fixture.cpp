/*
 * Gives the form tests one way to bring the engine up: Show publishes a form, and Build maps the
 * section, builds the tables and fills the caches. The lookups return references, so tests can use
 * records without checking them.
 */
#include "tests/engine/forms/forms_fixture.h"

#include "engine/hii/protocols.h"
#include "engine/questions/values.h"
#include "engine/variables/defaults.h"

namespace foyer::test {
namespace {

template <typename T>
T& Required(T* record, const char* kind, uint16_t id) {
    // A reference cannot say "not found", and a fatal gtest assertion only fits a function that
    // returns void. So a missing record is reported and ends the whole test program.
    if (record != nullptr) return *record;
    ADD_FAILURE() << "the tables have no " << kind << " " << id;
    std::exit(EXIT_FAILURE);
}

}  // namespace

FormsTest::FormsTest() {
    LocateHiiProtocols();
    driver.storage.resize(kStorageSize);
}

ifr::Ops FormsTest::WithStore(const ifr::Ops& contents, const EFI_GUID& guid) {
    return ifr::FormSet(guid, {ifr::VarStore(1, guid, "Data", kStorageSize), contents});
}

void FormsTest::Build() {
    // The order matters: the tables need the mapped section, and the current values are reloaded
    // from the standard defaults, which must be there first.
    ASSERT_EQ(MapFormTables(section.Build()), EFI_SUCCESS);
    ASSERT_EQ(BuildFormTables(), EFI_SUCCESS);
    ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
    ASSERT_EQ(ReloadVariableCache(&StandardDefaults()), EFI_SUCCESS);
}

void FormsTest::Show(const ifr::Ops& contents, const FormDriver::Strings& strings) {
    driver.Publish(WithStore(ifr::Form(1, contents)), strings);
    Build();
}

PageRecord& FormsTest::Page(uint16_t formId, const EFI_GUID& formSet) {
    return Required(FindPageByFormId(formSet, formId), "form", formId);
}

ControlRecord& FormsTest::Question(uint16_t id, const EFI_GUID& formSet) {
    const PageRecord* page = FindPageByFormSetGuid(formSet);
    return Required(page != nullptr ? FindQuestion(page->number, id) : nullptr, "question", id);
}

uint64_t FormsTest::Value(uint16_t questionId, const EFI_GUID& formSet) {
    const auto value = ReadQuestionValue(Question(questionId, formSet));
    EXPECT_EQ(value.Status(), EFI_SUCCESS) << "question " << questionId;
    return value.ValueOr(0);
}

}  // namespace foyer::test
