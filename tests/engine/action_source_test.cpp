#include "engine/textui/action_source.h"

#include <deque>
#include <gtest/gtest.h>

#include "base/protocol.h"
#include "foyer/key_code.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

// The console's key-code input, fed by the test. The keyboard tells which lock keys are on in a record of its own.
std::deque<KeyCodeRecord> keys;

constexpr KeyCodeRecord kLockChanged = {.toggleState = EFI_KEY_STATE_EXPOSED | EFI_TOGGLE_STATE_VALID};
constexpr KeyCodeRecord kA = {.character = u'a'};
constexpr KeyCodeRecord kB = {.character = u'b'};

EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol*, KeyCodeRecord* key) {
    if (keys.empty()) return EFI_NOT_READY;
    *key = keys.front();
    keys.pop_front();
    return EFI_SUCCESS;
}

void EFIAPI SignalIfKeyWaits(EFI_EVENT event, void*) {
    if (!keys.empty()) BootServices().SignalEvent(event);
}

class ActionSource : public FirmwareTest {
protected:
    ActionSource() {
        BootServices().CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalIfKeyWaits, nullptr, &protocol_.WaitForKey);
        InstallProtocol(SystemTable().ConsoleInHandle, protocol_);
    }

    static char16_t CharacterOf(const std::optional<ActionRecord>& action) {
        return action && action->Key() ? action->Key()->character : u'-';
    }

    KeyCodeProtocol protocol_ = {nullptr, ReadKey, nullptr};
    UiActionSource source_;
    const Duration created_ = Uptime();  // its timer ticks every 100 ms from here
};

// Neither a lock key's record nor what follows it in the queue is taken for a key. Keys that piled up behind a key
// are dropped, as far as the next record that is no key.
TEST_F(ActionSource, TakesOneKeyAndDropsThoseQueuedBehindIt) {
    const std::pair<std::vector<KeyCodeRecord>, std::u16string> kCases[] = {
        {{kLockChanged}, u"-"},
        {{kLockChanged, kA}, u"-a"},
        {{kA, kB, kB}, u"a-"},
        {{kA, kLockChanged, kB}, u"ab"},
    };
    for (const auto& [queued, expected] : kCases) {
        keys.assign(queued.begin(), queued.end());
        std::u16string taken;
        for (size_t read = 0; read < expected.size(); ++read) {
            taken += CharacterOf(source_.GetAction());
            source_.ClearAction();
        }
        EXPECT_EQ(taken, expected) << taken.size();
        EXPECT_TRUE(keys.empty());
    }
}

TEST_F(ActionSource, TicksComeBeforeKeysAndAllThatPassedInOne) {
    EXPECT_FALSE(source_.GetAction());
    EXPECT_GE(Uptime() - created_, 50ms);

    keys = {kA};
    AdvanceClock(created_ + 250ms - Uptime());
    const std::optional<ActionRecord> tick = source_.GetAction();
    ASSERT_TRUE(tick && tick->Tick());
    EXPECT_EQ(tick->Tick()->count, 2u);
    // Until somebody takes it, the same action is offered again, and no key is read.
    EXPECT_TRUE(source_.GetAction()->Tick());
    source_.ClearAction();
    EXPECT_EQ(CharacterOf(source_.GetAction()), u'a');
}

}  // namespace
}  // namespace foyer::test
