/*
 * Builds nodes from live objects, from values already read and from typed addresses. Handles are
 * followed at once: NodeAt reads a scalar or handle and passes it to NodeOfValue, which yields the
 * target's own node, or none for an empty handle. Only records, lists and routines stay as
 * addresses.
 */
#include "runner/scenario/node.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/type_desc.h"

namespace runner {

Node ObjectNode(engine::GameObject& object) {
    Node node;
    node.kind = Node::Kind::object;
    node.object = &object;
    return node;
}

Node BehaviourNode(engine::Behaviour& behaviour) {
    Node node;
    node.kind = Node::Kind::behaviour;
    node.behaviour = &behaviour;
    node.type = &behaviour.Type();
    node.address = engine::RegistryAddress(behaviour);
    return node;
}

// `holder` is kept only for plain values and none; a followed handle gets a node describing its
// target instead.
Node NodeOfValue(const engine::Value& value, engine::Behaviour* holder) {
    if (value.Is<engine::Ref<engine::GameObject>>()) {
        engine::GameObject* object = value.As<engine::Ref<engine::GameObject>>().Get();
        return object != nullptr ? ObjectNode(*object) : Node{};
    }
    if (value.Is<engine::Ref<engine::Behaviour>>()) {
        engine::Behaviour* behaviour = value.As<engine::Ref<engine::Behaviour>>().Get();
        return behaviour != nullptr ? BehaviourNode(*behaviour) : Node{};
    }
    Node node;
    if (!value.IsNone()) {
        node.kind = Node::Kind::value;
        node.value = value;
    }
    node.behaviour = holder;
    return node;
}

Node NodeAt(const engine::TypeDesc& type, void* address, engine::Behaviour* holder) {
    Node node;
    switch (type.kind) {
    case engine::TypeKind::record: node.kind = Node::Kind::record; break;
    case engine::TypeKind::list: node.kind = Node::Kind::list; break;
    case engine::TypeKind::routine: node.kind = Node::Kind::routine; break;
    default:
        // A type without a reader cannot be turned into a value, so the node keeps kind none,
        // though its type and address are still filled in below.
        if (type.read == nullptr) break;
        return NodeOfValue(type.read(address), holder);
    }
    node.type = &type;
    node.address = address;
    node.behaviour = holder;
    return node;
}

}  // namespace runner
