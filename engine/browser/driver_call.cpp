#include "engine/browser/driver_call.h"

namespace foyer {
namespace {

struct RunningCalls {
    size_t depth = 0;
    std::optional<CallbackContext> context;
} calls;

}  // namespace

DriverCall::DriverCall(std::optional<CallbackContext> context) : outer_(calls.context) {
    ++calls.depth;
    if (context) calls.context = context;
}

DriverCall::~DriverCall() {
    --calls.depth;
    calls.context = outer_;
}

bool CallbackInProgress() {
    return calls.depth > 0;
}

std::optional<CallbackContext> CurrentCallbackContext() {
    return calls.context;
}

}  // namespace foyer
