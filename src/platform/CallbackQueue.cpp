/*
 * Runs the waiting callbacks in posting order from a swapped-out list, so that posting during the
 * loop cannot invalidate it.
 */
#include "platform/CallbackQueue.h"

void CallbackQueue::deliver() {
    std::vector<std::function<void()>> now;
    now.swap(queue);
    for (auto& callback : now) callback();
}
