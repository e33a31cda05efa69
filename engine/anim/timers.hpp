// One-shot timers and per-frame callbacks. Timers fire in the frame in which
// they fall due, earliest first, and may be cancelled until they have fired.
// Starting, cancelling and firing a timer cost the same with ten thousand
// waiting as with ten, and a steady run of them allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Timers {
  public:
    TimerHandle after(double delayMs, std::function<void()> callback, double nowMs);
    void cancel(TimerHandle handle);
    void run(double nowMs);
    std::size_t pending() const { return pending_; }

  private:
    // A timer's callback lives in a slot that is reused once the timer has
    // fired or been cancelled; a handle names the slot and its use, so an
    // old handle never reaches the timer that reuses the slot.
    struct Slot {
        std::function<void()> callback;
        std::uint32_t use = 0;
        bool waiting = false;
    };
    // The queue orders by due time, then by start; entries of cancelled
    // timers stay in it until they come up or the queue is rebuilt.
    struct Due {
        double due;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t use;
    };
    static bool later(const Due& a, const Due& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    bool current(const Due& entry) const {
        const Slot& slot = slots_[entry.slot];
        return slot.waiting && slot.use == entry.use;
    }
    void release(std::uint32_t slot);
    void dropCancelled();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Due> queue_;
    std::uint64_t nextOrder_ = 0;
    std::size_t pending_ = 0;
};

struct FrameHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class FrameCallbacks {
  public:
    FrameHandle add(std::function<void()> callback);
    void remove(FrameHandle handle);
    void run();
    std::size_t size() const { return callbacks_.size() + added_.size() - removedCount_; }

  private:
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
        bool removed;
    };
    Callback* findCallback(std::uint64_t id);
    void dropRemoved();

    // In the order added, so ids rise along each list and a handle is found
    // by halving. Callbacks added during a run wait in added_, which keeps
    // the running one in place, and start with the next frame.
    std::vector<Callback> callbacks_;
    std::vector<Callback> added_;
    std::size_t removedCount_ = 0;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

} // namespace kv
