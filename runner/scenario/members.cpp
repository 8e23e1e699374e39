/*
 * Resolves one `.name` step: given the node reached so far, it builds the node that the name leads
 * to. MemberOf picks the lookup by the node's kind, and a behaviour that does not know a name
 * passes it on to its object. A lookup returns nullopt for an unknown name but an Error when a
 * known name is followed by a bad step, so the two get different messages. A node's value is read
 * when the node is built, while its writer holds references or pointers into the live scene, so
 * the node must not outlive what it was made from.
 */
#include "runner/scenario/members.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/type_desc.h"
#include "runner/scenario/lexical.h"
#include "runner/scenario/module_members.h"

namespace runner {

namespace {

std::string Expected(const char* what, const engine::Value& value) {
    return std::string("expected ") + what + ", got " + value.ToString();
}

Node ValueNode(engine::Value value) {
    Node node;
    node.kind = Node::Kind::value;
    node.value = std::move(value);
    return node;
}

using Vec3Getter = engine::Vec3 (engine::Transform::*)() const;
using Vec3Setter = void (engine::Transform::*)(engine::Vec3);

// The getter runs once, now; the setter is kept for later. The writer captures the transform by
// reference and the member pointer by value, since `set` is gone when the writer runs. The type is
// checked before As, so a wrong value becomes an error text and the transform stays as it was.
Node TransformNode(engine::Transform& transform, Vec3Getter get, Vec3Setter set) {
    Node node = ValueNode((transform.*get)());
    node.write = [&transform, set](const engine::Value& v) -> std::string {
        if (!v.Is<engine::Vec3>()) return Expected("[x, y, z]", v);
        (transform.*set)(v.As<engine::Vec3>());
        return {};
    };
    return node;
}

// Takes the `[i]` step after `child` as well, so the caller goes on behind it. The cursor moves
// only once that step is known to be an index. With 3 children, child[2] is the last one reached
// and child[3] gives the range error.
Result<Node> ChildOf(engine::GameObject& object, StepCursor& cursor) {
    const RefStep* index = cursor.Peek();
    if (index == nullptr || index->kind != RefStep::Kind::index) return Error{"'child' needs an index: child[i]"};
    ++cursor.next;
    if (index->index >= object.childCount()) {
        return Error{"child " + std::to_string(index->index) + " is out of range: object " + Quote(object.name()) +
                     " has " + std::to_string(object.childCount()) + " children"};
    }
    return ObjectNode(object.child(index->index));
}

// A layer reads as its name, or as its number when it has no name; writing accepts either form
// whichever way it reads.
Node LayerNode(engine::Scene& scene, engine::GameObject& object) {
    const std::string& name = scene.layers().LayerToName(object.layer());
    Node node = name.empty() ? ValueNode(engine::Value(object.layer())) : ValueNode(engine::Value(name));
    node.write = [&scene, &object](const engine::Value& v) -> std::string {
        // -1 means no layer found. A value that is neither string nor integer, or an integer out
        // of range, leaves it there, and the write is refused before the object is touched.
        int layer = -1;
        if (v.Is<std::string>()) {
            layer = scene.layers().NameToLayer(v.As<std::string>());
        } else if (v.Is<std::int64_t>()) {
            const std::int64_t i = v.As<std::int64_t>();
            // The range is tested on the 64-bit value before narrowing; casting first could turn
            // 4294967296 into layer 0.
            if (i >= 0 && i < engine::Layers::count) layer = static_cast<int>(i);
        }
        if (layer < 0) return Expected("a layer's name or number", v);
        object.SetLayer(layer);
        return {};
    };
    return node;
}

std::optional<Result<Node>> ObjectMember(engine::Scene& scene, engine::GameObject& object, const std::string& name,
                                         StepCursor& cursor) {
    engine::Transform& t = object.transform();
    // No writer is attached, so `active` can only be read; `activeSelf` is the one a script can
    // set.
    if (name == "active") return ValueNode(engine::Value(object.activeInHierarchy()));
    if (name == "activeSelf") {
        Node node = ValueNode(engine::Value(object.activeSelf()));
        node.write = [&object](const engine::Value& v) -> std::string {
            if (!v.Is<bool>()) return Expected("true or false", v);
            object.SetActive(v.As<bool>());
            return {};
        };
        return node;
    }
    if (name == "name") {
        Node node = ValueNode(engine::Value(object.name()));
        node.write = [&object](const engine::Value& v) -> std::string {
            if (!v.Is<std::string>()) return Expected("a string", v);
            object.SetName(v.As<std::string>());
            return {};
        };
        return node;
    }
    if (name == "parent") {
        engine::GameObject* parent = object.parent();
        // An object without a parent gives a none node, not an error, so a script can test for it;
        // only a further step from there fails.
        return parent != nullptr ? ObjectNode(*parent) : Node{};
    }
    if (name == "childCount") return ValueNode(engine::Value(static_cast<std::int64_t>(object.childCount())));
    if (name == "child") return ChildOf(object, cursor);
    if (name == "layer") return LayerNode(scene, object);
    if (name == "localPosition") {
        return TransformNode(t, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition);
    }
    if (name == "localEulerAngles") {
        return TransformNode(t, &engine::Transform::localEulerAngles, &engine::Transform::SetLocalEulerAngles);
    }
    if (name == "localScale") return TransformNode(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale);
    if (name == "position") return TransformNode(t, &engine::Transform::position, &engine::Transform::SetPosition);
    return std::nullopt;
}

// A registered field of the behaviour or record at `owner`; reads and writes go through
// the registry, so computed fields and write hooks behave as for scene data.
Node FieldNode(const engine::FieldDesc& field, void* owner, engine::Behaviour* holder) {
    // A property is computed, so there is no storage to point at and its current value is wrapped.
    // A stored field is reached by address, which lets later steps go into the record or list
    // itself rather than a copy.
    Node node = field.isProperty() ? NodeOfValue(engine::ReadField(field, owner), holder)
                                   : NodeAt(*field.type, field.address(owner), holder);
    // This also applies when the field is a handle and the node stands for the object it leads to:
    // writing replaces the handle in the field, not that object. The descriptor is captured by
    // reference and must outlive the node.
    node.write = [&field, owner](const engine::Value& v) { return engine::WriteField(field, owner, v); };
    node.writeType = field.type;
    return node;
}

// The order decides which member wins when names clash: module members, registered fields,
// `enabled` and `object`, then the object's own members. A registered field called `name`
// therefore hides the object's name.
std::optional<Result<Node>> BehaviourMember(engine::Scene& scene, engine::Behaviour& behaviour,
                                            const std::string& name, StepCursor& cursor) {
    // Must come before the registry lookup: a renderer's `materials` is also a registered field,
    // and finding that first would skip the call that makes the renderer's own copies.
    if (std::optional<Result<Node>> special = ModuleMember(behaviour, name, cursor)) return special;
    if (const engine::FieldDesc* field = behaviour.Type().FindField(name)) {
        return FieldNode(*field, engine::RegistryAddress(behaviour), &behaviour);
    }
    if (name == "enabled") {
        Node node = ValueNode(engine::Value(behaviour.enabled()));
        node.write = [&behaviour](const engine::Value& v) -> std::string {
            if (!v.Is<bool>()) return Expected("true or false", v);
            behaviour.SetEnabled(v.As<bool>());
            return {};
        };
        return node;
    }
    if (name == "object") return ObjectNode(behaviour.object());
    return ObjectMember(scene, behaviour.object(), name, cursor);
}

// Walks from the type up through its bases, so inherited fields are listed too, after the type's
// own.
std::string FieldList(const engine::TypeDesc& type) {
    std::string names;
    for (const engine::TypeDesc* t = &type; t != nullptr; t = t->base) {
        for (const engine::FieldDesc& f : t->fields) names += (names.empty() ? "" : ", ") + f.name;
    }
    return names.empty() ? "it has none" : "its fields: " + names;
}

}  // namespace

// Relies on the pointers that belong to the node's kind being set, as the builders in node.cpp do.
std::string Describe(const Node& node) {
    switch (node.kind) {
    case Node::Kind::none: return "none (an empty handle)";
    case Node::Kind::object: return "object " + Quote(node.object->name());
    case Node::Kind::behaviour: return node.type->name + " on " + Quote(node.behaviour->object().name());
    case Node::Kind::record: return "a " + node.type->name;
    case Node::Kind::list: return "a list of " + std::to_string(node.type->size(node.address));
    case Node::Kind::routine: return "a routine handle";
    case Node::Kind::value: break;
    }
    return "the value " + node.value.ToString();
}

Result<Node> MemberOf(engine::Scene& scene, const Node& node, const std::string& name, StepCursor& cursor) {
    std::optional<Result<Node>> member;
    switch (node.kind) {
    case Node::Kind::object: member = ObjectMember(scene, *node.object, name, cursor); break;
    case Node::Kind::behaviour: member = BehaviourMember(scene, *node.behaviour, name, cursor); break;
    case Node::Kind::record:
        if (const engine::FieldDesc* field = node.type->FindField(name)) {
            // The holder is handed down unchanged, so a record nested in a record still knows the
            // behaviour it lives in.
            member = FieldNode(*field, node.address, node.behaviour);
        } else {
            return Error{Describe(node) + " has no field " + Quote(name) + " (" + FieldList(*node.type) + ")"};
        }
        break;
    case Node::Kind::list:
        if (name == "count") {
            member = ValueNode(engine::Value(static_cast<std::int64_t>(node.type->size(node.address))));
        }
        break;
    case Node::Kind::routine:
        if (name == "running") member = ValueNode(engine::Value(static_cast<engine::RoutineHandle*>(node.address)->running()));
        break;
    case Node::Kind::none: return Error{"it is none (an empty handle), which has no member " + Quote(name)};
    case Node::Kind::value: break;
    }
    // Filled means the name was known, even if the result inside is an error such as a child out
    // of range; that error goes out as it is. Plain values, and lists or routines asked for
    // another name, arrive here empty.
    if (member) return std::move(*member);
    if (node.kind == Node::Kind::behaviour) {
        return Error{Describe(node) + " has no member " + Quote(name) + " (" + FieldList(*node.type) + ")"};
    }
    return Error{Describe(node) + " has no member " + Quote(name)};
}

}  // namespace runner
