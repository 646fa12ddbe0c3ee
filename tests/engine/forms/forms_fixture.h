// The engine on a nearly empty section, with one other driver whose forms each test writes.
#pragma once

#include <gmock/gmock.h>

#include "engine/forms/tables.h"
#include "tests/firmware/firmware.h"
#include "tests/support/form_driver.h"
#include "tests/support/section_builder.h"

namespace foyer::test {

inline constexpr EFI_GUID kTestGuid = "11111111-2222-3333-4444-555555555555"_guid;
inline constexpr EFI_GUID kOtherGuid = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"_guid;

class FormsTest : public FirmwareTest {
protected:
    static constexpr uint16_t kStorageSize = 64;

    FormsTest();

    // A form set with varstore 1, which is the driver's buffer.
    static ifr::Ops WithStore(const ifr::Ops& contents, const EFI_GUID& guid = kTestGuid);

    // Maps the section, builds the tables and loads the caches.
    void Build();
    // Publishes one form with these contents, and builds.
    void Show(const ifr::Ops& contents, const FormDriver::Strings& strings = {});

    static PageRecord& Page(uint16_t formId, const EFI_GUID& formSet = kTestGuid);
    static ControlRecord& Question(uint16_t id, const EFI_GUID& formSet = kTestGuid);
    static uint64_t Value(uint16_t questionId, const EFI_GUID& formSet = kTestGuid);

    SectionBuilder section;
    FormDriver driver{kTestGuid};
};

}  // namespace foyer::test
