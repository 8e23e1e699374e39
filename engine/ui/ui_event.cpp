/*
 * Delivers a control's event to its receivers: persistent calls look up an operation by name on
 * their target at each invoke, while listeners are plain functions kept with an id. Both get the
 * event as a Value, which the typed listener wrappers unpack.
 */
#include "engine/ui/ui_event.h"

#include <stdexcept>

namespace engine {

void PersistentCall::Reflect(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target);
    t.Field("operation", &PersistentCall::operation);
}

void PersistentCall::Invoke(const Value& eventValue) const {
    Behaviour& b = *target;
    const OpDesc* op = b.Type().FindOp(operation);
    if (op == nullptr) {
        throw std::invalid_argument("persistent call of '" + operation + "': " + b.Type().name +
                                    " has no such operation");
    }
    // The call's own argument, if it has one, replaces the event's value.
    op->call(RegistryAddress(b), argument.IsNone() ? eventValue : argument);
}

void UIEvent::Reflect(TypeBuilder<UIEvent>& t) { t.Field("persistentCalls", &UIEventBase::persistentCalls); }

UIEventBase& UIEventBase::operator=(const UIEventBase& other) {
    persistentCalls = other.persistentCalls;
    // Assignment drops the listeners this event had, but lastId_ runs on, so an old id cannot
    // match a listener added later.
    listeners_.clear();
    return *this;
}

void UIEventBase::AddPersistentCall(Ref<Behaviour> target, std::string operation, Value argument) {
    persistentCalls.push_back(PersistentCall{target, std::move(operation), std::move(argument)});
}

void UIEventBase::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

UIEventBase::ListenerId UIEventBase::Add(std::function<void(const Value&)> listener) {
    // Ids start at 1 and are not reused after a removal.
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
}

void UIEventBase::InvokeAll(const Value& eventValue) const {
    // Receivers may add or remove listeners (even all of them); that applies from the next
    // invoke. Persistent calls run in place, so a fault report can name the empty target's field.
    const auto listeners = listeners_;
    // An exception from one call leaves the later calls and all listeners unrun.
    for (std::size_t i = 0; i < persistentCalls.size(); ++i) persistentCalls[i].Invoke(eventValue);
    for (const auto& [id, l] : listeners) l(eventValue);
}

}  // namespace engine
