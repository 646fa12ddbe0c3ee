#include "engine/hooks.h"

#include <gtest/gtest.h>

namespace foyer::test {
namespace {

std::string trace;

template <char Name>
void Member() {
    trace += Name;
}

TEST(Hooks, RunMembersInTableOrderAndTheFallbackOnlyWithoutARow) {
    const HookRows<void()> rows = {
        {HookPostLogo, {Member<'b'>, Member<'a'>, Member<'b'>}},
        {HookEnterSetup, {}},
        {HookSetupStart, {Member<'z'>}},
    };
    HookTable table{};
    table.rows = rows;
    for (const auto& [hook, expected] : {std::pair{HookPostLogo, "bab"}, {HookEnterSetup, ""}, {HookInvalidKey, "f"}}) {
        trace.clear();
        RunHookList(hook, Member<'f'>, table);
        EXPECT_EQ(trace, expected);
    }
}

}  // namespace
}  // namespace foyer::test
