// While the engine is inside another driver, that driver may call back: to read the browser's values, or to change its
// forms. This is how those calls learn what the engine is in the middle of.
#pragma once

#include <optional>

#include "engine/variables/storage.h"
#include "uefi/hii_types.h"

namespace foyer {

// The package list and the variable that a call is about.
struct CallbackContext {
    EFI_HII_HANDLE forms;
    VariableNumber variable;
};

// Held around every call of a configuration protocol. Calls nest; one without a context keeps the outer one's.
class [[nodiscard]] DriverCall {
public:
    explicit DriverCall(std::optional<CallbackContext> context = {});
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;
    ~DriverCall();

private:
    std::optional<CallbackContext> outer_;
};

bool CallbackInProgress();
std::optional<CallbackContext> CurrentCallbackContext();

}  // namespace foyer
