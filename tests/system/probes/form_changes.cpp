// A driver of its own beside the platform's: it publishes a form set after the tables are built, takes part in a
// change of one of its questions, rewrites its forms and withdraws them, all through the firmware's own HII database.
#include "base/firmware.h"
#include "base/variable.h"
#include "board/log.h"
#include "driver/entry.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/form_set.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/tables.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "engine/questions/values.h"
#include "foyer/engine_variables.h"
#include "tests/support/form_driver.h"

namespace foyer {
namespace {

using namespace test::ifr;
using board::Log;
using test::FormDriver;

// Publishes, updates and withdraws a driver's forms while the engine is already running, with a
// damaged package from a second driver in between, and logs the engine's tables after each step.
// Run sets the order, and LogTables first drains the queue of form changes, so that its line shows
// the tables with the step taken in. Between the first two publishings, TakePart changes a
// question twice through the engine, with one value that the driver accepts and one that it
// refuses.
constexpr EFI_GUID kProbeGuid = "5D0C6E3A-94B1-4F27-8A63-1E9C2B7F4D50"_guid;
constexpr EFI_GUID kBrokenGuid = "C3A1E2F4-0B5D-4C6E-9F70-8192A3B4C5D6"_guid;
constexpr uint16_t kStorageSize = 16;
// Fills all of the driver's storage, so a question starts from the same byte whatever its offset.
constexpr uint8_t kStoredValue = 5;
constexpr uint64_t kChangedValue = 7;
constexpr uint64_t kRefusedValue = 9;

Ops Forms(const Ops& forms) {
    return test::ifr::FormSet(kProbeGuid, {VarStore(1, kProbeGuid, "ProbeData", kStorageSize), forms});
}

// Every number, parent and destination leads to a page that is there.
bool TablesHoldTogether() {
    // Page numbers run without a gap from 0, and the first number without a record ends the walk.
    for (size_t number = 0; const PageRecord* page = GetPageRecord(number); ++number) {
        if (page->number != number) return false;
        // A record with a null handle does not count as a page that is there. kRootPage here and
        // kNoPage below stand for no link, so they are not looked up.
        if (page->parent != kRootPage && GetPageRecord(page->parent)->handle == nullptr) return false;
        for (const ControlRecord& control : page->controls) {
            if (control.page != number) return false;
            if (control.destination != kNoPage && GetPageRecord(control.destination)->handle == nullptr) return false;
        }
    }
    return true;
}

// A variable that cannot be read counts as 0, so the log does not tell it from a stored zero.
uint64_t AddedFormSetCount() {
    return ReadVariableAs<uint64_t>(kDynamicPageCountName, kDynamicPageCountGuid).ValueOr(0);
}

void LogTables(const char* moment) {
    // The queue has to be drained before anything is read, or the line would show the tables as
    // they were before the change. The pending flag in the line is therefore the state after the
    // drain.
    DrainFormNotifyQueue();
    std::string forms;
    for (const PageRecord& page : Tables().pages) {
        if (page.handle == nullptr || FormSetOf(page).guid != kProbeGuid) continue;
        // Form 2 on page 12 under page 11 is logged as "2@12<11,".
        forms +=
            std::to_string(page.formId) + "@" + std::to_string(page.number) + "<" + std::to_string(page.parent) + ",";
    }
    Log("tables moment=%s pending=%d sound=%d added=%llu forms=%s", moment, FormChangesPending(), TablesHoldTogether(),
        static_cast<unsigned long long>(AddedFormSetCount()), forms.c_str());
}

// UINT64_MAX stands for a missing page, a missing question and a value that cannot be read alike.
uint64_t Value(uint16_t questionId) {
    const PageRecord* page = FindPageByFormSetGuid(kProbeGuid);
    const ControlRecord* question = page ? FindQuestion(page->number, questionId) : nullptr;
    return question ? ReadQuestionValue(*question).ValueOr(UINT64_MAX) : UINT64_MAX;
}

// As the setup does when the user picks a new value.
EFI_STATUS Change(uint16_t questionId, uint64_t value) {
    // Both lookups are used unchecked, so this may be called only while the probe's form set is in
    // the tables and has the question.
    const ControlRecord& question = *FindQuestion(FindPageByFormSetGuid(kProbeGuid)->number, questionId);
    // The old value has to be saved before the write replaces it. The write comes before the
    // callback, so the engine already holds the new value when the driver is asked.
    SaveQuestionOldValue(question);
    WriteQuestionValue(question, value);
    return NotifyQuestionCallback(question, QuestionAction::Change);
}

const char* ActionName(EFI_BROWSER_ACTION action) {
    switch (action) {
    case EFI_BROWSER_ACTION_FORM_OPEN: return "open";
    case EFI_BROWSER_ACTION_FORM_CLOSE: return "close";
    case EFI_BROWSER_ACTION_RETRIEVE: return "retrieve";
    case EFI_BROWSER_ACTION_CHANGING: return "changing";
    case EFI_BROWSER_ACTION_CHANGED: return "changed";
    default: return "other";
    }
}

void TakePart(FormDriver& driver) {
    std::string calls;
    driver.answer = [&](const FormDriver::Call& call, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&) {
        // What the engine holds while the driver is asked, beside what the driver is offered.
        calls += std::string(ActionName(call.action)) + ":" + std::to_string(call.value) + "/" +
                 std::to_string(Value(call.questionId)) + ",";
        // Only the question before the change is refused, and only for 9. The 7 and the other
        // actions get success.
        const bool refuse = call.action == EFI_BROWSER_ACTION_CHANGING && call.value == kRefusedValue;
        return refuse ? EFI_ACCESS_DENIED : EFI_SUCCESS;
    };
    BroadcastQuestionCallbacks(QuestionAction::FormOpen);
    BroadcastQuestionCallbacks(QuestionAction::Retrieve);
    const EFI_STATUS accepted = Change(1, kChangedValue);
    const EFI_STATUS refused = Change(1, kRefusedValue);
    // The hook holds a reference to the local string, so it must be gone before this function
    // returns: the driver lives on and is published again.
    driver.answer = nullptr;
    // The value is read after the refused change, so 7 here means that the 9 was not kept.
    Log("callbacks accepted=%zx refused=%zx value=%llu calls=%s", accepted, refused,
        static_cast<unsigned long long>(Value(1)), calls.c_str());
}

// The tables are built and logged before the driver publishes anything, so its forms reach the
// engine as a change and not with the first load. A failure up to that point ends the run; later
// steps show their results only in the log.
EFI_STATUS Run(EFI_HANDLE image) {
    RETURN_IF_ERROR(SetupEngineEntry(image, &SystemTable()));
    LoadLanguageList();
    RETURN_IF_ERROR(LoadFormsAndValues());
    LogTables("before");

    // Their protocols stay installed after the probe has returned.
    static FormDriver driver(kProbeGuid);
    driver.storage.assign(kStorageSize, kStoredValue);
    driver.Publish(Forms({Form(1, {Numeric({.id = 1, .flags = EFI_IFR_FLAG_CALLBACK}), GoTo(2)}),
                          Form(2, Numeric({.id = 2, .offset = 1}))}));
    LogTables("added");
    TakePart(driver);

    // The same form set is published again with a third form. The storage is not filled anew:
    // question 1 shows whether the accepted 7 outlived the update, and question 3 reads the
    // untouched 5 at offset 2.
    driver.Publish(Forms({Form(1, {Numeric({.id = 1, .flags = EFI_IFR_FLAG_CALLBACK}), GoTo(2), GoTo(3)}),
                          Form(2, Numeric({.id = 2, .offset = 1})), Form(3, Numeric({.id = 3, .offset = 2}))}));
    LogTables("updated");
    Log("values after the update first=%llu third=%llu", static_cast<unsigned long long>(Value(1)),
        static_cast<unsigned long long>(Value(3)));

    // A package that ends inside its form is refused, and nothing else goes with it.
    Ops damaged = Forms(Form(4, Numeric({.id = 4})));
    damaged.bytes.resize(damaged.bytes.size() - sizeof(EFI_IFR_OP_HEADER));
    static FormDriver broken(kBrokenGuid);
    broken.storage.assign(kStorageSize, 0);
    broken.Publish(damaged);
    // The damaged forms were built with kProbeGuid as well, so form 4 would appear in this line if
    // it had been taken in.
    LogTables("damaged");
    Log("damaged status=%zx pages=%d", ExportFormsPackage(broken.Handle()).Status(),
        FindPageByFormSetGuid(kBrokenGuid) != nullptr);

    driver.Withdraw();
    broken.Withdraw();
    // LogTables lists only pages of the probe's form set that have a handle, so an empty list here
    // means that none are left.
    LogTables("withdrawn");
    return EFI_SUCCESS;
}

}  // namespace
}  // namespace foyer

extern "C" EFI_STATUS ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    // The status of the run goes to the log alone; the image itself returns success either way.
    foyer::board::Log("form changes probe ended, status %zx", foyer::Run(image));
    return EFI_SUCCESS;
}
