#include "engine/hooks.h"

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

void EmptyHookMember() {}

void EmptyHookMember(void*, uint64_t) {}

uint64_t ZeroHookMember(uint64_t) {
    return 0;
}

void RunHookList(HookId id, void (*fallback)(), const HookTable& table) {
    if (const auto members = FindHookMembers(table.rows, id)) {
        RunAll(*members);
    } else if (fallback) {
        fallback();
    }
}

uint64_t RunHookListWithResult(HookId id, HookResultMember* fallback, uint64_t argument, const HookTable& table) {
    if (const auto members = FindHookMembers(table.rowsWithResult, id)) return LastAnswer(*members, argument);
    return fallback ? fallback(argument) : 0;
}

void RunHookListWithArgs(HookId id, HookArgumentsMember* fallback, void* object, uint64_t value,
                         const HookTable& table) {
    if (const auto members = FindHookMembers(table.rowsWithArgs, id)) {
        RunAll(*members, object, value);
    } else if (fallback) {
        fallback(object, value);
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
