#include "engine/hooks.h"

#include <algorithm>

#include "engine/variables/save.h"

namespace foyer {
namespace {

template <typename Function, typename... Arguments>
void RunAll(HookMembers<Function> members, const Arguments&... arguments) {
    for (Function* member : members) member(arguments...);
}

template <typename Function, typename... Arguments>
auto LastAnswer(HookMembers<Function> members, const Arguments&... arguments) {
    std::invoke_result_t<Function, const Arguments&...> answer{};
    for (Function* member : members) answer = member(arguments...);
    return answer;
}

}  // namespace

void HookId::operator()() const {
    RunHookList(*this);
}

void RunHookList(HookId id, void (*fallback)(), const HookTable& table) {
    const HookRow* row = std::ranges::find(table.rows, id, &HookRow::id);
    if (row != table.rows.end()) {
        RunAll(row->members);
    } else if (fallback) {
        fallback();
    }
}

bool RunPostPasswordHooks() {
    bool any = false;
    for (const auto check : kHookTable.postPasswordCheck) any |= check();
    return any;
}

UiActionCode MapKeyToAction(const KeyCodeRecord& key) {
    return LastAnswer(kHookTable.keyToAction, key);
}

UiActionCode MapMouseToAction(const MouseAction& action) {
    return LastAnswer(kHookTable.mouseToAction, action);
}

UiColors GetControlColors() {
    return LastAnswer(kHookTable.controlColors);
}

void EFIAPI PollPostKeysHook(EFI_EVENT event, void* context) {
    RunAll(kHookTable.pollPostKeys, event, context);
}

void HookEncodePassword(std::span<char16_t> slot) {
    RunAll(kHookTable.encodePassword, slot);
}

void HookLoadDefaults(const VariableCache& defaults, const std::optional<Confirmation>& confirmation) {
    RunAll(kHookTable.loadDefaults, defaults, confirmation);
}

}  // namespace foyer
