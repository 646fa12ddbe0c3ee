// Runs code that blocks, resets or halts, while the test goes on in a straight line. The two take turns and never
// run at once: the guest pauses only where it waits or polls, and then the test may look at anything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "tests/firmware/clock.h"
#include "tests/firmware/keyboard.h"
#include "uefi/runtime_services.h"

namespace foyer::test {

enum class GuestState { Waiting, Returned, Reset, Halted };

// One at a time. A guest that is still waiting when this object goes never runs again.
class Guest {
public:
    // Starts the code, and lets it settle.
    explicit Guest(std::function<void()> code);
    Guest(const Guest&) = delete;
    Guest& operator=(const Guest&) = delete;
    ~Guest();

    GuestState State() const;
    std::optional<EFI_RESET_TYPE> ResetType() const;

    // All of these come back early when the guest ends. Their times are virtual.
    void RunFor(Duration duration);
    bool RunUntil(const std::function<bool()>& condition, Duration limit = 1min);
    GuestState Finish(Duration limit = 1min);

    // Runs until the queued keys are read, and for a tenth of a second more.
    void Settle();
    void Press(Key key);
    void Press(std::initializer_list<Key> keys);
    void Type(std::u16string_view text);

    struct Turns;

private:
    std::shared_ptr<Turns> turns_;
};

}  // namespace foyer::test
