/*
 * Changes a second driver's forms while the engine runs and checks that the tables follow without
 * harm to the first driver. Publishing or withdrawing only queues a change; Drain applies the
 * queue and then checks the numbers and links of the pages. The later tests deal with refresh
 * groups, where a signalled event marks a question and RefreshSignalledQuestions rereads it on a
 * later pass. To place a signal in the middle of such work, one test hooks the boot service that
 * raises the task priority level.
 */
#include "engine/forms/package_changes.h"

#include "base/event.h"
#include "engine/browser/driver_call.h"
#include "engine/forms/refresh_groups.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"
#include "foyer/engine_variables.h"
#include "tests/engine/forms/forms_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;

constexpr EFI_GUID kSecondGroup = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_guid;

// Runs its code once, as a timer's interrupt would strike, just after the next raise of the task priority level. What
// the code signals waits, as any notification does, until the level comes down.
class InterruptAtNextRaise {
public:
    explicit InterruptAtNextRaise(std::function<void()> code) {
        // The code is in place before the hook is, so the first raise that comes through finds it.
        pending = std::move(code);
        original = std::exchange(BootServices().RaiseTPL, Raise);
    }
    InterruptAtNextRaise(const InterruptAtNextRaise&) = delete;
    InterruptAtNextRaise& operator=(const InterruptAtNextRaise&) = delete;
    ~InterruptAtNextRaise() {
        BootServices().RaiseTPL = original;
        pending = nullptr;
    }

    bool Struck() const { return !pending; }

private:
    using RaiseService = decltype(EFI_BOOT_SERVICES::RaiseTPL);

    static EFI_TPL EFIAPI Raise(EFI_TPL level) {
        // The level goes up first, so the code runs while the engine believes itself undisturbed
        // and its signals have to wait.
        const EFI_TPL previous = original(level);
        // Emptied before the call, because the code signals events and may raise the level itself;
        // it must not run a second time.
        if (pending) std::exchange(pending, nullptr)();
        return previous;
    }

    // Static, since the boot service is a plain function pointer with no room for an object. For
    // the same reason only one such object may exist at a time.
    static inline std::function<void()> pending;
    static inline RaiseService original = nullptr;
};

class PackageChanges : public FormsTest {
protected:
    // The other driver's storage is filled with 7 but not published yet. The 99 differs from the
    // zeros in the first driver's storage, so Drain can tell if a change has thrown the edit away.
    PackageChanges() {
        other.storage.assign(kStorageSize, 7);
        Show(Numeric({.id = 1}));
        WriteQuestionValue(Question(1), 99);
    }

    // Whatever happens to the other driver's forms, the tables hold together and the first driver's edit stays.
    void Drain() {
        DrainFormNotifyQueue();
        EXPECT_FALSE(FormChangesPending());
        EXPECT_EQ(Value(1), 99u);
        // Runs until there is no page with that number. Pages of a form set that has gone keep
        // their numbers and lose their handle, so no live link may lead to one.
        for (size_t number = 0; const PageRecord* page = GetPageRecord(number); ++number) {
            EXPECT_EQ(page->number, number);
            EXPECT_TRUE(page->parent == kRootPage || GetPageRecord(page->parent)->handle) << number;
            for (const ControlRecord& control : page->controls) {
                EXPECT_EQ(control.page, number);
                EXPECT_TRUE(control.destination == kNoPage || GetPageRecord(control.destination)->handle) << number;
            }
        }
    }

    void PublishOther(const Ops& forms) { other.Publish(WithStore(forms, kOtherGuid)); }
    static PageRecord& OtherPage(uint16_t formId) { return Page(formId, kOtherGuid); }
    static uint64_t DynamicPageCount() { return *VariableAs<uint64_t>(kDynamicPageCountName, kDynamicPageCountGuid); }

    FormDriver other{kOtherGuid};
};

TEST_F(PackageChanges, AFormSetComesIsRewrittenAndGoes) {
    SetAddedFormSetParent(Page(1).number);
    PublishOther(
        {Form(1, {GoTo(2), GoTo(3), Numeric({.id = 1})}), Form(2, Numeric({.id = 2, .store = 0})), Form(3), Form(4)});
    // Publishing alone leaves the tables as they were; the form set appears when the queue is
    // drained.
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
    Drain();
    EXPECT_EQ(OtherPage(1).parent, Page(1).number);
    EXPECT_EQ(Value(1, kOtherGuid), 7u);
    // Counts the form set once and not its four forms: 2 while it is there, 1 after it is
    // withdrawn below.
    EXPECT_EQ(DynamicPageCount(), 2u);

    // Held across the rewrite on purpose: form 1 keeps its number of controls and must keep its
    // record, form 2 gains one and must move to another, and form 4 goes.
    const PageRecord &top = OtherPage(1), &growing = OtherPage(2), &leaving = OtherPage(4);
    const ControlRecord& held = Question(1, kOtherGuid);
    const size_t variableCount = Tables().variables.size(), rootSize = Tables().pages[kRootPage].controls.size();
    WriteQuestionValue(held, 8);
    WriteQuestionValue(Question(2, kOtherGuid), 9);

    PublishOther({Form(1, {GoTo(2), GoTo(5), Numeric({.id = 1, .prompt = 33})}),
                  Form(2, {Numeric({.id = 3, .store = 0}), Numeric({.id = 2, .store = 0})}), Form(3),
                  Form(5, GoTo(3))});
    Drain();
    EXPECT_EQ(&OtherPage(1), &top);
    EXPECT_EQ(held.promptToken, 33);
    // The edits 8 and 9 survive, although question 2 has moved to another record and another place
    // in its form. Question 3 is new and starts at 0.
    EXPECT_EQ(std::tuple(Value(1, kOtherGuid), Value(2, kOtherGuid), Value(3, kOtherGuid)), std::tuple(8, 9, 0));
    EXPECT_TRUE(growing.handle == nullptr && leaving.handle == nullptr);
    EXPECT_EQ(top.controls[0].destination, OtherPage(2).number);
    EXPECT_EQ(top.controls[1].destination, OtherPage(5).number);
    // Form 3 used to be reached from form 1. Now only form 5 leads to it, so its parent changes
    // with the link.
    EXPECT_EQ(OtherPage(3).parent, OtherPage(5).number);
    EXPECT_EQ(std::tuple(Tables().variables.size(), Tables().pages[kRootPage].controls.size(), DynamicPageCount()),
              std::tuple(variableCount, rootSize, 2));

    // A copy taken before the form set goes must stay usable: its op can still be read and its
    // variable stored, while the record in the tables is cleared.
    const ControlRecord copy = held;
    other.Withdraw();
    Drain();
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
    EXPECT_EQ(DynamicPageCount(), 1u);
    EXPECT_TRUE(held.handle == nullptr && !held.op);
    EXPECT_TRUE(IsQuestion(copy.op));
    EXPECT_EQ(StoreVariable(copy.variable, CurrentCache().Get(copy.variable)), EFI_SUCCESS) << "a save must not fail";

    PublishOther(Form(1, Numeric({.id = 1})));
    Drain();
    // The returning form set finds its old variables again, so coming and going does not make the
    // list grow.
    EXPECT_EQ(Tables().variables.size(), variableCount);
    EXPECT_EQ(Value(1, kOtherGuid), 7u) << "the edit went with the form set";
}

TEST_F(PackageChanges, OnlyTheOutcomeOfManyChangesCounts) {
    const size_t pageCount = Tables().pages.size();
    // Comes and goes before the queue is drained, so no page may be left behind.
    PublishOther(Form(1));
    other.Withdraw();
    Drain();
    EXPECT_EQ(Tables().pages.size(), pageCount);

    for (const uint16_t formId : {1, 2, 3}) PublishOther(Form(formId));
    Drain();
    EXPECT_EQ(Tables().pages.size(), pageCount + 1);
    // The last of the three forms has the first free number, so the two before it never took one.
    EXPECT_EQ(OtherPage(3).number, pageCount);
}

TEST_F(PackageChanges, WaitWhileTheEngineIsInsideADriver) {
    // Lives to the end of the test, so the engine counts as inside a driver while the queue is
    // drained. The change must stay queued and not be dropped.
    const DriverCall call;
    PublishOther(Form(1));
    DrainFormNotifyQueue();
    EXPECT_TRUE(FormChangesPending());
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
}

TEST_F(PackageChanges, ADamagedUpdateTakesAwayOnlyItsOwnFormSet) {
    PublishOther(Form(1));
    Drain();
    PublishOther(Form(1, Op(EFI_IFR_CHECKBOX_OP, uint16_t{1})));  // a question too short for its header
    // Drain also checks that the first driver's pages and its edit came through the damaged update
    // unharmed.
    Drain();
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
    PublishOther(Form(1));
    Drain();
    EXPECT_NE(FindPageByFormSetGuid(kOtherGuid), nullptr);
}

TEST_F(PackageChanges, ARefreshGroupLivesAsLongAsItsQuestion) {
    PublishOther(Form(1, Numeric({.id = 1}, Op(EFI_IFR_REFRESH_ID_OP, kOtherGuid))));
    Drain();
    other.storage[0] = 20;
    SignalEventGroup(kOtherGuid);
    RefreshSignalledQuestions();
    EXPECT_EQ(Value(1, kOtherGuid), 20u);

    // The question is marked for a reread, but the update that follows takes its refresh op away
    // before the mark is used. The value stays 20: neither the 25 nor the 30 may arrive.
    other.storage[0] = 25;
    SignalEventGroup(kOtherGuid);
    PublishOther(Form(1, Numeric({.id = 1})));
    Drain();
    other.storage[0] = 30;
    SignalEventGroup(kOtherGuid);
    EXPECT_FALSE(QuestionRefreshesPending()) << "the question that was marked has gone";
    RefreshSignalledQuestions();
    EXPECT_EQ(Value(1, kOtherGuid), 20u);

    // With the tables freed, the engine no longer listens for packages, so publishing queues
    // nothing.
    FreeFormTables();
    PublishOther(Form(2));
    EXPECT_FALSE(FormChangesPending());
}

// A driver's timer may signal a group while the main loop takes the marks, or drops the questions of a page: the signal
// is neither lost nor harmful, and a question that has gone takes its late signal with it.
TEST_F(PackageChanges, ASignalWhileTheMarksChangeWaitsForTheNextPass) {
    // One question on each page, each with its own group and its own byte of storage, so a signal
    // for one cannot be mistaken for the other's.
    PublishOther({Form(1, {GoTo(2), Numeric({.id = 1}, Op(EFI_IFR_REFRESH_ID_OP, kOtherGuid))}),
                  Form(2, Numeric({.id = 2, .offset = 1}, Op(EFI_IFR_REFRESH_ID_OP, kSecondGroup)))});
    Drain();
    other.storage[0] = 20;
    other.storage[1] = 30;

    SignalEventGroup(kOtherGuid);
    bool markStillThere = false;
    {
        // The block ends the hook before the next pass. The signal strikes when
        // RefreshSignalledQuestions raises the level to take the marks, and the first question's
        // mark must still be there at that moment.
        const InterruptAtNextRaise timer([&] {
            markStillThere = QuestionRefreshesPending();
            SignalEventGroup(kSecondGroup);
        });
        RefreshSignalledQuestions();
        EXPECT_TRUE(timer.Struck() && markStillThere) << "the signal came while the marks were being taken";
    }
    // The second signal came too late for this pass, so question 2 still has 7. It stays pending
    // and the next pass reads 30.
    EXPECT_EQ(std::tuple(Value(1, kOtherGuid), Value(2, kOtherGuid)), std::tuple(20u, 7u));
    EXPECT_TRUE(QuestionRefreshesPending());
    RefreshSignalledQuestions();
    EXPECT_EQ(Value(2, kOtherGuid), 30u);

    other.storage[0] = 21;
    other.storage[1] = 31;
    // Question 1 is marked before its page's groups are closed, and its group is signalled once
    // more during the closing. Neither may reach it, so it keeps 20 and never reads 21, while
    // question 2 on the other page gets its 31.
    SignalEventGroup(kOtherGuid);
    {
        const InterruptAtNextRaise timer([] {
            SignalEventGroup(kOtherGuid);
            SignalEventGroup(kSecondGroup);
        });
        CloseRefreshGroups(OtherPage(1));
        EXPECT_TRUE(timer.Struck()) << "the signal came while the first page's questions were dropped";
    }
    RefreshSignalledQuestions();
    EXPECT_EQ(std::tuple(Value(1, kOtherGuid), Value(2, kOtherGuid)), std::tuple(20u, 31u));
    EXPECT_FALSE(QuestionRefreshesPending());
}

// A driver may signal its group from its own callback, or while the engine is inside another driver: the question is
// only marked then, and reread between two passes of the main loop.
TEST_F(PackageChanges, ASignalledQuestionIsRereadOnTheNextPass) {
    PublishOther(Form(1, Numeric({.id = 1, .flags = EFI_IFR_FLAG_CALLBACK}, Op(EFI_IFR_REFRESH_ID_OP, kOtherGuid))));
    Drain();
    other.calls.clear();
    // The depth would reach 2 if the signal sent from the callback led to another callback before
    // the first had returned.
    size_t depth = 0, deepest = 0;
    bool signals = true;
    other.answer = [&](const FormDriver::Call&, EFI_IFR_TYPE_VALUE&, EFI_BROWSER_ACTION_REQUEST&) {
        deepest = std::max(deepest, ++depth);
        // Signals on the first call only; otherwise each reread would mark the question again and
        // it would stay pending for good.
        if (std::exchange(signals, false)) SignalEventGroup(kOtherGuid);
        --depth;
        return EFI_SUCCESS;
    };

    other.storage[0] = 20;
    {
        // While this object lives, a refresh must neither call the driver nor reread the value.
        // The mark has to outlast it, as the next refresh relies on it without a new signal.
        const DriverCall call;
        SignalEventGroup(kOtherGuid);
        RefreshSignalledQuestions();
    }
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(Value(1, kOtherGuid), 7u);

    RefreshSignalledQuestions();
    EXPECT_EQ(Value(1, kOtherGuid), 20u);
    EXPECT_FALSE(other.calls.empty());
    EXPECT_EQ(deepest, 1u) << "called back from inside its own callback";
    EXPECT_TRUE(QuestionRefreshesPending()) << "its own signal waits for the next pass";

    const size_t calls = other.calls.size();
    other.storage[0] = 21;
    RefreshSignalledQuestions();
    EXPECT_EQ(Value(1, kOtherGuid), 21u);
    // The second pass makes as many calls as the first, so the total doubles: the question was
    // reread exactly once more.
    EXPECT_EQ(other.calls.size(), 2 * calls);
    EXPECT_FALSE(QuestionRefreshesPending());
}

}  // namespace
}  // namespace foyer::test
