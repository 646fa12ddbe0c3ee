#include "setupui/run_state.h"

#include <vector>

namespace foyer {
namespace {

std::vector<void (*)()> endActions;

}  // namespace

void AtSetupEnd(void (*action)()) {
    endActions.push_back(action);
}

void RunSetupEndActions() {
    // An action may bring another state to life, whose end then joins the list.
    while (!endActions.empty()) {
        const auto action = endActions.back();
        endActions.pop_back();
        action();
    }
}

}  // namespace foyer
