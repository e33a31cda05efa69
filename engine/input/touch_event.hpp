// What a touch listener is given and how listeners are told apart, so that
// attaching one an object already has leaves a single attachment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace kv {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    // The object the listener is attached to.
    DisplayObject* target = nullptr;
    // In the layout space of the target's scene (or of the top-level group
    // it lies in).
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    // The point in the target's own units, before its place, turn and scale.
    double localX = 0;
    double localY = 0;
    // A cancelled phase sent because the target's scene was left: the
    // listener lets go of the touch and acts on nothing.
    bool sceneLeft = false;
    // The finger, by the platform's own id: the same for every phase of one
    // touch. A scene that takes every finger (Scene::allFingers) tells them
    // apart by it; others see one finger at a time.
    std::int64_t finger = 0;
};

class TouchListener {
  public:
    using Handler = std::function<bool(const TouchEvent&)>;

    // A member function of a scene module (or any object): its identity is
    // the instance together with the method.
    template <typename T>
    static TouchListener method(T* self, bool (T::*handler)(const TouchEvent&)) {
        TouchListener listener;
        listener.owner_ = self;
        listener.methodKey_ = methodKey(handler);
        listener.handler_ = [self, handler](const TouchEvent& event) {
            return (self->*handler)(event);
        };
        return listener;
    }

    static TouchListener function(bool (*handler)(const TouchEvent&)) {
        TouchListener listener;
        listener.owner_ = reinterpret_cast<const void*>(handler);
        listener.handler_ = handler;
        return listener;
    }

    // Any callable under an identity the caller chooses.
    static TouchListener keyed(const void* key, Handler handler) {
        TouchListener listener;
        listener.owner_ = key;
        listener.handler_ = std::move(handler);
        return listener;
    }

    bool operator()(const TouchEvent& event) const { return handler_(event); }
    bool sameAs(const TouchListener& other) const {
        return owner_ == other.owner_ && methodKey_ == other.methodKey_;
    }

  private:
    template <typename M> static std::uint64_t methodKey(M handler) {
        // Member pointers cannot be ordered or hashed portably; their bytes
        // identify them well enough within one run (64 bits also in wasm32).
        std::uint64_t key = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&handler);
        for (std::size_t i = 0; i < sizeof handler; ++i)
            key = (key ^ bytes[i]) * 1099511628211ull;
        return key;
    }

    const void* owner_ = nullptr;
    std::uint64_t methodKey_ = 0;
    Handler handler_;
};

} // namespace kv
