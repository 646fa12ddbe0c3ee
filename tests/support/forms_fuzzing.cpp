/*
 * Feeds arbitrary form sets to one engine that is started on first use and kept for the rest of
 * the process. Each input is published, turned into form tables and published again, and then
 * every control of every page goes through Exercise. Results are mostly dropped, since the point
 * is that the calls get through.
 */
#include "tests/support/forms_fuzzing.h"

#include "engine/forms/package_changes.h"
#include "engine/forms/tables.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/control_edit.h"
#include "engine/questions/ifr_defaults.h"
#include "engine/questions/special_control.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "tests/firmware/machine.h"
#include "tests/support/form_driver.h"
#include "tests/support/section_builder.h"

namespace foyer::test {
namespace {

FormDriver& StartEngine() {
    constexpr size_t kStorageSize = 256;
    PowerOn();
    MapFormTables(SectionBuilder().Build());
    static FormDriver driver(kFuzzedFormSetGuid);
    driver.storage.assign(kStorageSize, 1);
    // The strings must come with this first, empty form set, because Publish ignores them once the
    // list exists.
    driver.Publish(ifr::FormSet(kFuzzedFormSetGuid, {}), {{3, u"0x1F, true"}, {4, u"az"}});
    return driver;
}

void Exercise(ControlRecord control) {
    QuestionConditionState(control);
    GetConditionValue(control);
    FindSuppressIfValue(control);
    GetQuestionMaximum(control.op);
    EvaluateDefaultExpression(control);
    std::ignore = ReadQuestionBytes(control);
    const QuestionOptions options = GetQuestionOptions(control);
    // From here on the control is written to: it gets another prompt, and its options are set to
    // those just read. The condition is then asked for a second time.
    SetPromptToken(control, 1);
    SetQuestionOptions(control, options.items);
    QuestionConditionState(control);
}

}  // namespace

void ExerciseFormSet(const ifr::Ops& formSet) {
    // State left by one form set is still there for the next, so a result can depend on the inputs
    // before it.
    static FormDriver& driver = StartEngine();
    driver.Publish(formSet);
    BuildFormTables();
    ReloadVariableCache();
    // Once more, to go through a rewrite as well.
    driver.Publish(formSet);
    DrainFormNotifyQueue();
    for (const PageRecord& page : Tables().pages) {
        for (const ControlRecord& control : page.controls) Exercise(control);
        // The page is reached through its first control, so an empty page has to be skipped.
        if (!page.controls.empty()) ApplyDefaultStoreToPage(page.controls.front(), kStandardDefaultsId);
    }
}

}  // namespace foyer::test
