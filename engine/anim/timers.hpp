// One-shot timers and per-frame callbacks. Timers fire in the frame in which
// they fall due, earliest first, and may be cancelled until they have fired.
#pragma once

#include <cstdint>
#include <deque>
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
    std::size_t pending() const { return timers_.size(); }

  private:
    struct Timer {
        std::uint64_t id;
        double due;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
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
    std::size_t size() const { return callbacks_.size(); }

  private:
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
        bool removed;
    };
    // A deque keeps a running callback in place while another is added.
    std::deque<Callback> callbacks_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

} // namespace kv
