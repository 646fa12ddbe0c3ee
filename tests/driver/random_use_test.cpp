// Setup worked at random, from one seed, for many boots: nothing may crash or hang, and nothing that the user changes
// may reach the store unless it was saved.
#include <algorithm>
#include <random>

#include "base/event.h"
#include "base/text.h"
#include "engine/forms/tables.h"
#include "engine/variables/numbers.h"
#include "engine/variables/storage.h"
#include "foyer/engine_variables.h"
#include "foyer/setup_events.h"
#include "foyer/setup_variable.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

constexpr uint32_t kSeed = 0x5EED2026;
constexpr size_t kEvents = 100'000;
// Events that go in together before the guest runs; a user who types fast sends as many.
constexpr size_t kBatch = 8;

// The arrows and Enter come up most often, as they do under a user's fingers.
// clang-format off
constexpr Key kKeys[] = {
    Scan(SCAN_UP), Scan(SCAN_DOWN), Scan(SCAN_LEFT), Scan(SCAN_RIGHT),
    Scan(SCAN_UP), Scan(SCAN_DOWN), Scan(SCAN_UP), Scan(SCAN_DOWN), Scan(SCAN_LEFT), Scan(SCAN_RIGHT),
    kEnter, kEnter, kEnter, kEscape,
    Scan(SCAN_HOME), Scan(SCAN_END), Scan(SCAN_PAGE_UP), Scan(SCAN_PAGE_DOWN), Scan(SCAN_DELETE),
    Scan(SCAN_F1), Scan(SCAN_F2), Scan(SCAN_F3), Scan(SCAN_F4), Scan(SCAN_F5), Scan(SCAN_F6),
    Scan(SCAN_F7), Scan(SCAN_F8), Scan(SCAN_F9), Scan(SCAN_F10), Scan(SCAN_F11), Scan(SCAN_F12),
    Scan(SCAN_F5, EFI_LEFT_CONTROL_PRESSED), Key(u'\t'), Key(u'\t', EFI_LEFT_SHIFT_PRESSED), Key(CHAR_BACKSPACE),
    u'+', u'-', u' ', u'0', u'1', u'7', u'9', u'a', u'F', u'x', u'y', u'n', u'.', u'/',
};
// clang-format on

// What goes on from one boot to the next, which runs in a copy of this process.
struct Progress {
    size_t events = 0;
    size_t boots = 0;
    std::mt19937::result_type state = kSeed;
};

class RandomUse : public SetupTest {
protected:
    RandomUse() { AddOption(1, Loader::Boots); }

    // Until the budget is spent or the guest ends: by a reset, a boot or a return to the platform.
    void UseAtRandom() {
        EnterSetup();
        std::mt19937 random(progress->state);
        size_t saves = 0;
        const auto counter = Event::OnProtocol(kBeforeSaveGuid, [&saves] { ++saves; });
        TakeVariableWrites();
        while (progress->events < kEvents && Machine().State() == GuestState::Waiting) {
            for (size_t i = 0; i < kBatch; ++i) QueueEvent(random);
            progress->events += kBatch;
            const size_t savedBefore = saves;
            ASSERT_TRUE(Machine().RunUntil([] { return QueuedKeyCount() == 0; }, 10s))
                << "setup stopped reading keys after event " << progress->events;
            Machine().RunFor(50ms);
            // What a save stored is the user's: it is not held against the events after it.
            if (saves == savedBefore) {
                ExpectNoSettingStored();
            } else {
                TakeVariableWrites();
            }
            if (HasFatalFailure()) return;
        }
        progress->state = random();
    }

    void QueueEvent(std::mt19937& random) {
        const auto pick = [&random](size_t count) {
            return std::uniform_int_distribution<size_t>(0, count - 1)(random);
        };
        const size_t kind = pick(10);
        if (kind < 7) return QueueKey(kKeys[pick(std::size(kKeys))]);
        const gfx::Point at{static_cast<int>(pick(1024)), static_cast<int>(pick(768))};
        if (kind == 7) return QueuePointer(at);
        if (kind == 8) {
            QueuePointer(at, 1);
            return QueuePointer(at);
        }
        QueuePointer(at, 0, pick(2) ? 1 : -1);
    }

    // The variables that hold the forms' questions. The language is the exception: it changes the texts at once, and
    // a discard puts the stored one back. So is the network stack, which the user agrees to turn on in "Setup" for the
    // internet update, which then starts after a restart. And so are the user defaults, which a confirmed "Save as
    // User Defaults" stores at once. And so are the counts of boot and driver options, which a removal publishes at
    // once in volatile variables so that the forms' rows follow, and a discard publishes again. And so is the boot
    // order that the front page's boot-priority list stores once its new order is confirmed. And so is the count of
    // added form sets, which the engine publishes, not to keep, each time setup is entered.
    static bool IsDeed(VariableNumber number) {
        return number == var::kLanguage || number == var::kUserDefaults || number == var::kBootOptionCount ||
               number == var::kBootEntryCount || number == var::kDriverOptionCount || number == var::kBootOrder ||
               number == var::kDynamicPageCount;
    }

    void ExpectNoSettingStored() {
        const std::vector<std::u16string> writes = TakeVariableWrites();
        const bool updateAskedFor = std::ranges::count(writes, std::u16string(kEnterUpdateName)) != 0;
        for (const std::u16string& name : writes) {
            if (updateAskedFor && name == kSetupVariableName) continue;
            for (VariableNumber number = 0; number < VariableCount(); ++number) {
                const VariableRecord* record = GetVariableRecord(number);
                if (record && !record->cacheOnly && !IsDeed(number) && record->name == name)
                    ADD_FAILURE() << Narrow(name) << " was stored without a save, by event " << progress->events;
            }
        }
    }

    Progress* progress = &SharedWithBoots<Progress>();
};

TEST_F(RandomUse, NeitherCrashesNorHangsNorStoresWithoutASave) {
    while (progress->events < kEvents && !HasFailure()) {
        ++progress->boots;
        RunBoot([this] { UseAtRandom(); });
    }
    EXPECT_GT(progress->boots, 1u) << "the keys should reach a reset or a boot now and then";
}

}  // namespace
}  // namespace foyer::test
