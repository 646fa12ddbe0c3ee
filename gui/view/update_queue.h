// Work that waits for the end of the loop's pass, so that many changes of a view cause it once.
#pragma once

#include <functional>
#include <vector>

#include "base/ref.h"

namespace foyer {

// A member of the object that it works for; destroying it cancels it and detaches it from every view:
//     CDeferredHandler placeThumb_{[this] { PlaceThumb(); }};
//     content->AddEventHandler(placeThumb_, kViewYChanged | kViewHeightChanged);
class CDeferredHandler {
public:
    explicit CDeferredHandler(std::function<void()> invoke);
    ~CDeferredHandler();
    CDeferredHandler(const CDeferredHandler&) = delete;
    CDeferredHandler& operator=(const CDeferredHandler&) = delete;

    void MarkPending();

private:
    friend class CView;
    friend class CUpdateQueue;

    // What views and the queue hold, since they may outlive the handler.
    struct Task final : RefCounted {
        std::function<void()> invoke;  // empty once the handler is gone
        bool pending = false;

        void MarkPending();
    };
    Ref<Task> task_;
};

class CUpdateQueue {
public:
    static CUpdateQueue& GetInstance();

    // Runs the pending handlers, and those that they make pending.
    void Flush();

private:
    friend class CDeferredHandler;

    std::vector<Ref<CDeferredHandler::Task>> pending_;
};

}  // namespace foyer
