// The network client's one way of waiting: it polls the driver below until a notify function has set what it waits
// for, or the time is up.
#pragma once

#include <functional>

#include "base/event.h"

namespace foyer {

// EFI_SUCCESS once `done` holds, EFI_TIMEOUT once `expired` does first; `poll` runs between the two looks.
EFI_STATUS PollUntil(const std::function<bool()>& done, const std::function<bool()>& expired,
                     const std::function<void()>& poll);

// The same, with the time counted by a timer event from now.
EFI_STATUS PollUntil(const std::function<bool()>& done, Event::Duration wait, const std::function<void()>& poll);

}  // namespace foyer
