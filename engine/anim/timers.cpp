#include "engine/anim/timers.hpp"

#include <algorithm>

namespace kv {

TimerHandle Timers::after(double delayMs, std::function<void()> callback, double nowMs) {
    const std::uint64_t id = nextId_++;
    timers_.push_back({id, nowMs + std::max(0.0, delayMs), std::move(callback)});
    return TimerHandle{id};
}

void Timers::cancel(TimerHandle handle) {
    std::erase_if(timers_, [&](const Timer& timer) { return timer.id == handle.id; });
}

void Timers::run(double nowMs) {
    // One at a time, earliest due first (then the earlier started), because a
    // callback may start or cancel timers itself.
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->due <= nowMs && (next == timers_.end() || it->due < next->due)) next = it;
        if (next == timers_.end()) return;
        auto callback = std::move(next->callback);
        timers_.erase(next);
        if (callback) callback();
    }
}

FrameHandle FrameCallbacks::add(std::function<void()> callback) {
    const std::uint64_t id = nextId_++;
    callbacks_.push_back({id, std::move(callback), false});
    return FrameHandle{id};
}

void FrameCallbacks::remove(FrameHandle handle) {
    for (auto& callback : callbacks_)
        if (callback.id == handle.id) callback.removed = true;
    if (!running_) std::erase_if(callbacks_, [](const Callback& c) { return c.removed; });
}

void FrameCallbacks::run() {
    running_ = true;
    // Callbacks added during the run start with the next frame.
    const std::size_t count = callbacks_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!callbacks_[i].removed) callbacks_[i].fn();
    running_ = false;
    std::erase_if(callbacks_, [](const Callback& c) { return c.removed; });
}

} // namespace kv
