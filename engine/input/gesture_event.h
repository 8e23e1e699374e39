#pragma once
// The events a gesture raises ("tapped", "transformed"): handlers subscribe and keep
// the returned id to unsubscribe, typically in OnEnable / OnDisable. Subscriptions are
// run-time state: a template copy of a gesture starts with none.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Gesture;

struct TapEventArgs {
    Vec2 position{0.0f};  // screen point of the release
};

struct TransformEventArgs {
    Vec2 deltaPosition{0.0f};  // screen pixels moved by a one-finger drag since the last event
    float deltaScale = 1.0f;   // factor since the last event; below 1 shrinks
};

template <class Args>
class GestureEvent {
public:
    using Handler = std::function<void(Gesture& sender, const Args& args)>;
    using SubscriptionId = std::uint64_t;

    GestureEvent() = default;
    GestureEvent(const GestureEvent&) {}
    GestureEvent& operator=(const GestureEvent&) { return *this; }

    SubscriptionId Subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }

    // Handlers added or removed by a handler take effect from the next raise.
    void Raise(Gesture& sender, const Args& args) {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) handler(sender, args);
    }

private:
    std::vector<std::pair<SubscriptionId, Handler>> handlers_;
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
