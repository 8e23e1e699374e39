#pragma once
// Where a reference leads in a scene, one step at a time: an object, a behaviour, a
// record or list inside one, a routine handle, or a plain value. A node that can be
// written (a field, a writable built-in member) carries its writer, which `set` uses.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/value.h"

namespace engine {
class Behaviour;
class GameObject;
struct TypeDesc;
}  // namespace engine

namespace runner {

struct Node {
    enum class Kind {
        none,       // an empty handle
        value,      // a scalar, string, enum value or vector
        object,
        behaviour,
        record,     // a plain struct with registered fields, at `address`
        list,       // a list of `type`, at `address`
        routine,    // a routine handle at `address`
    };

    Kind kind = Kind::none;
    engine::Value value;                    // value
    engine::GameObject* object = nullptr;   // object
    engine::Behaviour* behaviour = nullptr; // behaviour; for records and lists the behaviour holding them
    const engine::TypeDesc* type = nullptr; // behaviour, record, list
    void* address = nullptr;                // behaviour (its registry address), record, list, routine

    // Writes a new value here; returns an error text, empty on success. Unset when the
    // node cannot be written.
    std::function<std::string(const engine::Value&)> write;
    // The type a written value must have, so constants can be converted to it (a list of
    // three numbers to a vector, say); null for built-in members, which take values as given.
    const engine::TypeDesc* writeType = nullptr;
};

// A node for a value as the registry reads it: handles become object or behaviour nodes
// (none when empty), everything else a value node.
Node NodeOfValue(const engine::Value& value, engine::Behaviour* holder);

// A node for what lies at `address`, typed `type`, inside `holder`; not writable by itself
// (fields add their writer, see members.cpp).
Node NodeAt(const engine::TypeDesc& type, void* address, engine::Behaviour* holder);

Node ObjectNode(engine::GameObject& object);
Node BehaviourNode(engine::Behaviour& behaviour);

}  // namespace runner
