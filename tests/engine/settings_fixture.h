// The started driver, with one more driver beside the board that keeps a small store of its own.
#pragma once

#include <gmock/gmock.h>

#include "engine/forms/tables.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "tests/support/driver.h"
#include "tests/support/form_driver.h"

namespace foyer::test {

using Data = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::IsEmpty;

inline Data DataOf(Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

class SettingsTest : public DriverTest {
protected:
    static constexpr EFI_GUID kGuid = "11111111-2222-3333-4444-555555555555"_guid;

    SettingsTest() { StartDriver(); }

    // Publishes the forms over a store "Data" that holds `stored`.
    void Publish(const ifr::Ops& forms, Data stored, const FormDriver::Strings& strings = {}) {
        const auto size = static_cast<uint16_t>(stored.size());
        driver.storage = std::move(stored);
        driver.Publish(ifr::FormSet(kGuid, {ifr::VarStore(1, kGuid, "Data", size), forms}), strings);
    }

    void Open(const ifr::Ops& forms, Data stored, const FormDriver::Strings& strings = {}) {
        Publish(forms, std::move(stored), strings);
        OpenForms();
    }

    static uint16_t Page(uint16_t formId = 1) { return FindPageByFormId(kGuid, formId)->number; }
    static ControlRecord& Question(uint16_t id) { return *FindQuestion(Page(), id); }
    static uint64_t Value(uint16_t id) { return ReadQuestionValue(Question(id)).ValueOr(UINT64_MAX); }
    static void Set(uint16_t id, uint64_t value) { ASSERT_EQ(WriteQuestionValue(Question(id), value), EFI_SUCCESS); }
    static Data Cached(VariableNumber number) { return DataOf(CurrentCache().Get(number)); }

    FormDriver driver{kGuid};
};

}  // namespace foyer::test
