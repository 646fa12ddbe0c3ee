#include "update/net/poll_until.h"

namespace foyer {

EFI_STATUS PollUntil(const std::function<bool()>& done, const std::function<bool()>& expired,
                     const std::function<void()>& poll) {
    while (!done()) {
        if (expired()) return EFI_TIMEOUT;
        poll();
    }
    return EFI_SUCCESS;
}

EFI_STATUS PollUntil(const std::function<bool()>& done, Event::Duration wait, const std::function<void()>& poll) {
    auto timer = Event::Timer();
    RETURN_IF_ERROR(timer.Status());
    RETURN_IF_ERROR(timer->StartOnce(wait));
    return PollUntil(
        done, [&timer] { return timer->Check(); }, poll);
}

}  // namespace foyer
