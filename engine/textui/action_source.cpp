#include "engine/textui/action_source.h"

#include <iterator>

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 100ms;
constexpr auto kKeyWait = 50ms;
constexpr auto kPollInterval = 10ms;

constexpr uint32_t kCapsLockKey = 31;
constexpr uint32_t kNumLockKey = 85;
constexpr uint32_t kScrollLockKey = 103;

size_t openSources = 0;

// False where the firmware does not let us wait, which is anywhere above TPL_APPLICATION.
bool WaitForKey(KeyCodeProtocol& keys) {
    const auto timeout = Event::Timer();
    if (CurrentTpl() != TPL_APPLICATION || !timeout || EFI_ERROR(timeout->StartOnce(kKeyWait))) return false;
    EFI_EVENT events[] = {keys.WaitForKey, timeout->Get()};
    size_t signalled = 0;
    return !EFI_ERROR(BootServices().WaitForEvent(std::size(events), events, &signalled));
}

}  // namespace

UiActionCode ActionRecord::Code() const {
    if (Key()) return MapKeyToAction(*Key());
    return Mouse() ? MapMouseToAction(*Mouse()) : UiActionCode::None;
}

bool ActionRecord::IsIdleKey() const {
    const KeyCodeRecord* key = Key();
    if (key == nullptr || key->character != 0) return false;
    return key->scanCode == 0 || key->physicalKey == kCapsLockKey || key->physicalKey == kNumLockKey ||
           key->physicalKey == kScrollLockKey;
}

UiActionSource::UiActionSource() : timer_(Event::Timer([this] { ++ticks_; }).ValueOr({})) {
    timer_.StartPeriodic(kTick);
    ++openSources;
}

UiActionSource::~UiActionSource() {
    --openSources;
}

bool UiActionSource::AnyIsOpen() {
    return openSources != 0;
}

std::optional<ActionRecord> UiActionSource::GetAction() {
    if (!pending_ && ticks_ != 0) pending_ = TickAction{std::exchange(ticks_, 0)};
    if (!pending_) pending_ = ReadKeyExTimed();
    return pending_;
}

ActionRecord UiActionSource::NextAction() {
    ClearAction();
    while (!GetAction()) continue;
    return *pending_;
}

UiActionCode MouseToAction(const MouseAction& action) {
    switch (action.event) {
    case kMouseCancel: return UiActionCode::Escape;
    case kMouseClick: return UiActionCode::MouseClick;
    case kMouseSelect: return UiActionCode::Select;
    case kMouseDrag: return UiActionCode::MouseEvent6;
    case kMouseRelease: return UiActionCode::MouseEvent9;
    default: return UiActionCode::None;
    }
}

std::optional<KeyCodeRecord> ReadKeyExTimed() {
    KeyCodeProtocol* keys = ConsoleKeyCodes();
    if (keys != nullptr && WaitForKey(*keys)) return TakeKey(*keys);
    for (auto waited = 0ms; waited < kKeyWait; waited += kPollInterval) {
        if (const auto key = keys != nullptr ? TakeKey(*keys) : std::nullopt) return key;
        Stall(kPollInterval);
    }
    return std::nullopt;
}

}  // namespace foyer
