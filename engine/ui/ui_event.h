#pragma once
// The events of UI controls (a button's click, a slider's or toggle's value change).
//
// Two kinds of receivers:
// - persistent calls, part of the scene data: a target behaviour, the name of one of
//   its registered operations and an optional argument; they are copied with the
//   control into template copies (their targets remapped like any handle);
// - run-time listeners, added by code; RemoveAllListeners removes them all and leaves
//   the persistent calls in place. Template copies start without them.
//
// Invoking runs the persistent calls in order, then the listeners in the order they
// were added. A persistent call with no argument of its own passes the event's value
// (none for a click); an argument that is a handle is passed as it stands, and is not
// remapped in template copies. A call whose target is gone, or whose operation does
// not exist or refuses the argument, is a fault of the scene: it throws, and the
// engine's guard around the control's callback logs it.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"
#include "engine/core/value.h"

namespace engine {

struct PersistentCall {
    Ref<Behaviour> target;
    std::string operation;
    Value argument;  // none: pass the event's value

    static void Reflect(TypeBuilder<PersistentCall>& t);

    void Invoke(const Value& eventValue) const;
};

class UIEventBase {
public:
    using ListenerId = std::uint64_t;

    std::vector<PersistentCall> persistentCalls;

    void AddPersistentCall(Ref<Behaviour> target, std::string operation, Value argument = {});
    template <class T>
        requires(!std::is_same_v<T, Behaviour>)
    void AddPersistentCall(const Ref<T>& target, std::string operation, Value argument = {}) {
        AddPersistentCall(Ref<Behaviour>(target), std::move(operation), std::move(argument));
    }
    // Removes every listener added at run time; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    // Unknown or already removed ids are ignored.
    void RemoveListener(ListenerId id);
    std::size_t listenerCount() const { return listeners_.size(); }

protected:
    UIEventBase() = default;
    UIEventBase(const UIEventBase& other) : persistentCalls(other.persistentCalls) {}
    UIEventBase& operator=(const UIEventBase& other);
    ~UIEventBase() = default;

    ListenerId Add(std::function<void(const Value&)> listener);
    void InvokeAll(const Value& eventValue) const;

private:
    std::vector<std::pair<ListenerId, std::function<void(const Value&)>>> listeners_;
    ListenerId lastId_ = 0;
};

// An event without a value: a click.
class UIEvent : public UIEventBase {
public:
    static void Reflect(TypeBuilder<UIEvent>& t);

    ListenerId AddListener(std::function<void()> listener) {
        return Add([l = std::move(listener)](const Value&) { l(); });
    }
    void Invoke() const { InvokeAll(Value{}); }
};

// An event carrying the control's new value (float for sliders, bool for toggles).
template <class T>
class UIValueEvent : public UIEventBase {
public:
    static void Reflect(TypeBuilder<UIValueEvent>& t) { t.Field("persistentCalls", &UIEventBase::persistentCalls); }

    ListenerId AddListener(std::function<void(T)> listener) {
        return Add([l = std::move(listener)](const Value& v) {
            if constexpr (std::is_same_v<T, bool>) {
                l(v.As<bool>());
            } else {
                l(static_cast<T>(v.AsNumber()));
            }
        });
    }
    void Invoke(T value) const { InvokeAll(Value(value)); }
};

}  // namespace engine
