// State that lasts for one run of the graphical setup. A page keeps its nodes in it, and needs no call at either end:
//
//     struct SearchState { Ref<ModelNode> page = BuildPage(kRows); };
//     RunState<SearchState>().page
#pragma once

#include <utility>

namespace foyer {

// The actions run newest first, while the toolkit and the engine's tables still stand.
void AtSetupEnd(void (*action)());
void RunSetupEndActions();

// Made on first use, and destroyed when setup ends.
template <typename State>
State& RunState() {
    static State* state = nullptr;
    if (!state) {
        state = new State;
        AtSetupEnd([] { delete std::exchange(state, nullptr); });
    }
    return *state;
}

}  // namespace foyer
