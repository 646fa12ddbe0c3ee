// The input of the text mode's modal loops: keys, and a tick every tenth of a second.
#pragma once

#include <variant>

#include "base/event.h"
#include "engine/hooks.h"
#include "engine/keys.h"

namespace foyer {

struct TickAction {
    uint32_t count;  // since the last tick action
};

// Nothing here produces mouse actions; they are for a source that has a text-mode pointer.
class ActionRecord {
public:
    ActionRecord(const KeyCodeRecord& key) : value_(key) {}
    ActionRecord(TickAction tick) : value_(tick) {}
    ActionRecord(MouseAction mouse) : value_(mouse) {}

    const KeyCodeRecord* Key() const { return std::get_if<KeyCodeRecord>(&value_); }
    const TickAction* Tick() const { return std::get_if<TickAction>(&value_); }
    const MouseAction* Mouse() const { return std::get_if<MouseAction>(&value_); }

    // What the key or the mouse event means; None for a tick.
    UiActionCode Code() const;
    bool Is(const PostKey& key) const { return Key() && KeyMatches(*Key(), key); }
    // A lock key or a modifier, which means nothing by itself.
    bool IsIdleKey() const;

private:
    std::variant<KeyCodeRecord, TickAction, MouseAction> value_;
};

class UiActionSource {
public:
    UiActionSource();
    UiActionSource(const UiActionSource&) = delete;
    UiActionSource& operator=(const UiActionSource&) = delete;
    ~UiActionSource();

    // While there is one, the keys are its own: the power-on hot-key poll leaves them alone.
    static bool AnyIsOpen();

    // The pending action, else the ticks counted, else a key; nothing when none came within 50 ms.
    std::optional<ActionRecord> GetAction();
    void ClearAction() { pending_.reset(); }

    // Drops the pending action and waits for another.
    ActionRecord NextAction();

private:
    std::optional<ActionRecord> pending_;
    uint32_t ticks_ = 0;
    Event timer_;
};

// Mouse event codes.
inline constexpr uint32_t kMouseCancel = 1;
inline constexpr uint32_t kMouseClick = 2;
inline constexpr uint32_t kMouseSelect = 4;
inline constexpr uint32_t kMouseDrag = 6;
inline constexpr uint32_t kMouseRelease = 9;

// The built-in translation. Controls call the hook point, MapMouseToAction.
UiActionCode MouseToAction(const MouseAction& action);

// Waits up to 50 ms for a key, at any TPL.
std::optional<KeyCodeRecord> ReadKeyExTimed();

inline PostKey AsPostKey(const KeyCodeRecord& key) {
    return {key.scanCode, key.character, key.shiftState};
}

}  // namespace foyer
