#pragma once

#include <functional>
#include <vector>

// Answers and reports of the outside services wait here until the frame loop delivers them
// between frames. Callbacks posted while delivering wait for the next delivery.
class CallbackQueue {
public:
    void post(std::function<void()> callback) { queue.push_back(std::move(callback)); }
    void deliver();
    size_t size() const { return queue.size(); }
    void clear() { queue.clear(); }

private:
    std::vector<std::function<void()>> queue;
};
