/*
 * Passes control between the test's thread and a guest thread with two semaphores. RunUntil leaves
 * a pause condition, posts guestTurn and waits on testTurn. The guest gives the turn back in
 * PauseGuestIfAsked, on returning, or for good in StopForGood. Because only the side whose turn it
 * is touches the shared Turns, it needs no lock.
 */
#include "tests/firmware/guest.h"

#include <semaphore.h>
#include <thread>
#include <unistd.h>

#include "tests/firmware/internal.h"

namespace foyer::test {

// The guest is a thread only to have a stack of its own. Parked for good, it still shows the leak checker what it
// holds.
struct Guest::Turns {
    Turns() {
        sem_init(&guestTurn, 0, 0);
        sem_init(&testTurn, 0, 0);
    }

    sem_t guestTurn{};
    sem_t testTurn{};
    GuestState state = GuestState::Waiting;
    std::optional<EFI_RESET_TYPE> resetType;
    std::function<bool()> pauseWhen;
};

namespace {

constexpr Duration kSettleTime = 100ms;
constexpr Duration kKeyPatience = 10s;

thread_local Guest::Turns* ownTurns = nullptr;

void Await(sem_t& turn) {
    // A signal can interrupt the wait, which then has to start again.
    while (sem_wait(&turn) != 0) {
    }
}

[[noreturn]] void StopForGood(GuestState state) {
    if (!ownTurns) Misuse("the machine was reset or halted; run such code as a Guest");
    ownTurns->state = state;
    sem_post(&ownTurns->testTurn);
    while (true) pause();
}

}  // namespace

Guest::Guest(std::function<void()> code) : turns_(std::make_shared<Turns>()) {
    // The thread holds its own share of the turns, since it may stay parked on a semaphore after
    // the Guest object is gone.
    std::thread([turns = turns_, code = std::move(code)]() mutable {
        ownTurns = turns.get();
        Await(turns->guestTurn);
        // Destroys the code and what it captured before the test hears that it returned.
        std::exchange(code, nullptr)();
        turns->state = GuestState::Returned;
        sem_post(&turns->testTurn);
    }).detach();
    Settle();
}

Guest::~Guest() = default;

GuestState Guest::State() const {
    return turns_->state;
}

std::optional<EFI_RESET_TYPE> Guest::ResetType() const {
    return turns_->resetType;
}

bool Guest::RunUntil(const std::function<bool()>& condition, Duration limit) {
    if (condition()) return true;
    if (State() != GuestState::Waiting) return false;
    FeedHangDetector();
    // Capturing the condition by reference works because this call does not return until the guest
    // has given the turn back.
    turns_->pauseWhen = [&condition, end = Uptime() + limit] { return Uptime() >= end || condition(); };
    sem_post(&turns_->guestTurn);
    Await(turns_->testTurn);
    return condition();
}

void Guest::RunFor(Duration duration) {
    RunUntil([] { return false; }, duration);
}

GuestState Guest::Finish(Duration limit) {
    RunFor(limit);
    return State();
}

void Guest::Settle() {
    RunUntil([] { return QueuedKeyCount() == 0; }, kKeyPatience);
    RunFor(kSettleTime);
}

void Guest::Press(Key key) {
    QueueKey(key);
    Settle();
}

void Guest::Press(std::initializer_list<Key> keys) {
    for (const Key& key : keys) Press(key);
}

void Guest::Type(std::u16string_view text) {
    for (const char16_t character : text) Press(character);
}

bool OnGuestThread() {
    return ownTurns != nullptr;
}

void PauseGuestIfAsked() {
    // Taken out while it runs, since a condition may itself poll the firmware.
    std::function<bool()> pauseWhen = std::exchange(ownTurns->pauseWhen, nullptr);
    if (!pauseWhen) return;
    if (!pauseWhen()) {
        // Not yet time to pause, so the condition goes back for the next poll.
        ownTurns->pauseWhen = std::move(pauseWhen);
        return;
    }
    sem_post(&ownTurns->testTurn);
    Await(ownTurns->guestTurn);
}

void ResetGuest(EFI_RESET_TYPE type) {
    if (ownTurns) ownTurns->resetType = type;
    StopForGood(GuestState::Reset);
}

void HaltGuest() {
    StopForGood(GuestState::Halted);
}

}  // namespace foyer::test
