#include "tests/firmware/keyboard.h"

#include <deque>
#include <list>

#include "base/firmware.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

struct KeyNotify {
    EFI_KEY_DATA key;
    EFI_KEY_NOTIFY_FUNCTION function;
};

struct Keyboard {
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL input{};
    EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL inputEx{};
    std::deque<EFI_KEY_DATA> queue;
    std::list<KeyNotify> notifies;
    EFI_KEY_TOGGLE_STATE toggles = EFI_TOGGLE_STATE_VALID;
};
[[clang::no_destroy]] Keyboard keyboard;

template <typename Protocol>
EFI_STATUS EFIAPI Reset(Protocol*, bool) {
    keyboard.queue.clear();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadKeyStrokeEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* data) {
    if (!data) return EFI_INVALID_PARAMETER;
    if (keyboard.queue.empty()) {
        *data = {{}, {EFI_SHIFT_STATE_VALID, keyboard.toggles}};
        Idle();
        return EFI_NOT_READY;
    }
    *data = keyboard.queue.front();
    keyboard.queue.pop_front();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReadKeyStroke(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key) {
    EFI_KEY_DATA data{};
    RETURN_IF_ERROR(ReadKeyStrokeEx(nullptr, &data));
    *key = data.Key;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetState(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const EFI_KEY_TOGGLE_STATE* toggles) {
    if (!toggles) return EFI_INVALID_PARAMETER;
    if (!(*toggles & EFI_TOGGLE_STATE_VALID)) return EFI_UNSUPPORTED;
    keyboard.toggles = *toggles;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RegisterKeyNotify(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, const EFI_KEY_DATA* key,
                                    EFI_KEY_NOTIFY_FUNCTION function, void** handle) {
    if (!key || !function || !handle) return EFI_INVALID_PARAMETER;
    keyboard.notifies.push_back({*key, function});
    *handle = &keyboard.notifies.back();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterKeyNotify(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, void* handle) {
    const size_t removed = keyboard.notifies.remove_if([handle](const KeyNotify& entry) { return &entry == handle; });
    return removed != 0 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

void EFIAPI SignalIfKeyWaits(EFI_EVENT event, void*) {
    if (!keyboard.queue.empty()) BootServices().SignalEvent(event);
}

EFI_EVENT NewKeyEvent() {
    EFI_EVENT event = nullptr;
    BootServices().CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, SignalIfKeyWaits, nullptr, &event);
    return event;
}

// A shift state of zero in the registration matches any.
bool Matches(const EFI_KEY_DATA& wanted, const EFI_KEY_DATA& pressed) {
    const uint32_t shift = wanted.KeyState.KeyShiftState;
    return wanted.Key == pressed.Key && (shift == 0 || shift == pressed.KeyState.KeyShiftState);
}

}  // namespace

void QueueKey(Key key) {
    FeedHangDetector();
    EFI_KEY_DATA data{key.key, {EFI_SHIFT_STATE_VALID | key.shiftState, keyboard.toggles}};
    keyboard.queue.push_back(data);
    for (const KeyNotify& notify : std::list(keyboard.notifies)) {
        if (Matches(notify.key, data)) notify.function(&data);
    }
}

size_t QueuedKeyCount() {
    return keyboard.queue.size();
}

void InstallKeyboard(EFI_SYSTEM_TABLE& system) {
    keyboard.input = {Reset, ReadKeyStroke, NewKeyEvent()};
    keyboard.inputEx = {Reset, ReadKeyStrokeEx, NewKeyEvent(), SetState, RegisterKeyNotify, UnregisterKeyNotify};
    system.ConsoleInHandle = Publish(Publish(nullptr, keyboard.input), keyboard.inputEx);
    system.ConIn = &keyboard.input;
}

}  // namespace foyer::test
