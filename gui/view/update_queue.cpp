#include "gui/view/update_queue.h"

#include <utility>

namespace foyer {

CDeferredHandler::CDeferredHandler(std::function<void()> invoke) : task_(MakeRef<Task>()) {
    task_->invoke = std::move(invoke);
}

CDeferredHandler::~CDeferredHandler() {
    task_->invoke = nullptr;
}

void CDeferredHandler::MarkPending() {
    task_->MarkPending();
}

void CDeferredHandler::Task::MarkPending() {
    if (!std::exchange(pending, true)) CUpdateQueue::GetInstance().pending_.emplace_back(this);
}

CUpdateQueue& CUpdateQueue::GetInstance() {
    static auto* const queue = new CUpdateQueue;
    return *queue;
}

void CUpdateQueue::Flush() {
    // Handlers that keep waking each other go on in the next pass, so that input is still served.
    constexpr int kMaxRounds = 32;
    for (int round = 0; round < kMaxRounds && !pending_.empty(); ++round) {
        for (const Ref<CDeferredHandler::Task>& task : std::exchange(pending_, {})) {
            task->pending = false;
            const std::function<void()> invoke = task->invoke;  // a copy: it may destroy its handler
            if (invoke) invoke();
        }
    }
}

}  // namespace foyer
