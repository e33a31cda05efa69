#include "engine/anim/timers.hpp"

#include <algorithm>

namespace kv {

namespace {

constexpr int useShift = 32;
constexpr std::uint64_t slotMask = (std::uint64_t{1} << useShift) - 1;

} // namespace

TimerHandle Timers::after(double delayMs, std::function<void()> callback, double nowMs) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& timer = slots_[slot];
    timer.callback = std::move(callback);
    timer.waiting = true;
    ++pending_;
    queue_.push_back({nowMs + std::max(0.0, delayMs), nextOrder_++, slot, timer.use});
    std::push_heap(queue_.begin(), queue_.end(), later);
    // Never 0: the slot is counted from 1.
    return TimerHandle{(std::uint64_t{timer.use} << useShift) | (slot + std::uint64_t{1})};
}

void Timers::release(std::uint32_t slot) {
    Slot& timer = slots_[slot];
    timer.waiting = false;
    ++timer.use;
    --pending_;
    freeSlots_.push_back(slot);
}

void Timers::cancel(TimerHandle handle) {
    const std::uint64_t slotPlusOne = handle.id & slotMask;
    if (slotPlusOne == 0 || slotPlusOne > slots_.size()) return;
    const auto slot = static_cast<std::uint32_t>(slotPlusOne - 1);
    Slot& timer = slots_[slot];
    if (!timer.waiting || timer.use != static_cast<std::uint32_t>(handle.id >> useShift)) return;
    // What the callback holds goes now, as it would had the timer fired.
    timer.callback = nullptr;
    release(slot);
    // Timers started and cancelled over and over, long before they fall
    // due, would otherwise pile up in the queue.
    if (queue_.size() > 2 * pending_ + 64) dropCancelled();
}

void Timers::dropCancelled() {
    std::erase_if(queue_, [this](const Due& entry) { return !current(entry); });
    std::make_heap(queue_.begin(), queue_.end(), later);
}

void Timers::run(double nowMs) {
    // One at a time, earliest due first (then the earlier started), because a
    // callback may start or cancel timers itself.
    while (!queue_.empty() && queue_.front().due <= nowMs) {
        std::pop_heap(queue_.begin(), queue_.end(), later);
        const Due next = queue_.back();
        queue_.pop_back();
        if (!current(next)) continue;
        auto callback = std::move(slots_[next.slot].callback);
        slots_[next.slot].callback = nullptr;
        release(next.slot);
        if (callback) callback();
    }
}

FrameHandle FrameCallbacks::add(std::function<void()> callback) {
    const std::uint64_t id = nextId_++;
    (running_ ? added_ : callbacks_).push_back({id, std::move(callback), false});
    return FrameHandle{id};
}

FrameCallbacks::Callback* FrameCallbacks::findCallback(std::uint64_t id) {
    for (auto* list : {&callbacks_, &added_}) {
        const auto found =
            std::lower_bound(list->begin(), list->end(), id,
                             [](const Callback& c, std::uint64_t v) { return c.id < v; });
        if (found != list->end() && found->id == id) return &*found;
    }
    return nullptr;
}

void FrameCallbacks::remove(FrameHandle handle) {
    Callback* callback = findCallback(handle.id);
    if (!callback || callback->removed) return;
    callback->removed = true;
    ++removedCount_;
    if (running_) return;
    // Not running, so no callback is executing: what it holds can go now.
    callback->fn = nullptr;
    if (removedCount_ * 2 > callbacks_.size()) dropRemoved();
}

void FrameCallbacks::dropRemoved() {
    std::erase_if(callbacks_, [](const Callback& c) { return c.removed; });
    std::erase_if(added_, [](const Callback& c) { return c.removed; });
    removedCount_ = 0;
}

void FrameCallbacks::run() {
    running_ = true;
    // Callbacks added during the run start with the next frame.
    for (std::size_t i = 0; i < callbacks_.size(); ++i)
        if (!callbacks_[i].removed) callbacks_[i].fn();
    running_ = false;
    if (removedCount_ > 0) dropRemoved();
    for (auto& callback : added_)
        callbacks_.push_back(std::move(callback));
    added_.clear();
}

} // namespace kv
