/*
 * Converts values between the engine and scripts, in both directions. Reading starts at
 * ScriptValueOf, which passes whatever the engine can hold in one value through FromEngine and
 * walks a list by calling itself on the elements. Writing starts at one of the two EngineValueOf
 * overloads, for a script constant or for another node. Failures travel back as Error text, and no
 * state is kept between calls.
 */
#include "runner/scenario/scene_value.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/type_desc.h"

namespace runner {

namespace {

// Behaviours and objects share one identity space; the top bit tells them apart.
constexpr std::uint64_t kBehaviourIdentity = std::uint64_t{1} << 63;

// Packs a handle into one number, index in the upper 32 bits and generation in the lower: index 3,
// generation 2 gives 0x0000000300000002. Indexes have to stay below 2^31, because bit 63 is the
// behaviour mark.
std::uint64_t Identity(const engine::RefBase& handle) {
    return (std::uint64_t{handle.index} << 32) | handle.generation;
}

// Copies the first n components through operator[], so v needs at least n of them.
template <class V>
Value Numbers(const V& v, int n) {
    ValueList list;
    for (int i = 0; i < n; ++i) list.emplace_back(static_cast<double>(v[i]));
    return Value(std::move(list));
}

// Visits the engine's variant with one overload per kind. Handles are resolved here, at the moment
// of reading, so the result holds a name and an identity but no pointer into the scene.
Value FromEngine(const engine::Value& value) {
    struct Converter {
        Value operator()(std::monostate) const { return {}; }
        Value operator()(bool b) const { return Value(b); }
        Value operator()(std::int64_t i) const { return Value(i); }
        Value operator()(double d) const { return Value(d); }
        Value operator()(const std::string& s) const { return Value(s); }
        Value operator()(const engine::EnumValue& e) const {
            // An enum value without a type, or with a number its type has no name for, is shown as
            // the plain integer.
            const std::string_view name = e.type != nullptr ? e.type->EnumName(e.value) : std::string_view{};
            if (name.empty()) return Value(e.value);
            return Value(EnumName{std::string(name)});
        }
        Value operator()(const engine::Vec2& v) const { return Numbers(v, 2); }
        Value operator()(const engine::Vec3& v) const { return Numbers(v, 3); }
        Value operator()(const engine::Vec4& v) const { return Numbers(v, 4); }
        // Goes through a Vec4 to be indexable. The alpha is included, so reading a colour gives
        // four elements even when it was written with three.
        Value operator()(const engine::Color& c) const { return Numbers(engine::Vec4(c.r, c.g, c.b, c.a), 4); }
        Value operator()(const engine::Ref<engine::GameObject>& r) const {
            // A handle that resolves to nothing reads as null, so a script sees `none` for it.
            const engine::GameObject* o = r.Get();
            if (o == nullptr) return {};
            return Value(ObjectName{o->name(), Identity(r)});
        }
        Value operator()(const engine::Ref<engine::Behaviour>& r) const {
            const engine::Behaviour* b = r.Get();
            if (b == nullptr) return {};
            // A behaviour takes its object's name, so the top bit is what keeps it from comparing
            // equal to an object whose handle has the same index and generation.
            return Value(ObjectName{b->object().name(), kBehaviourIdentity | Identity(r)});
        }
    };
    return std::visit(Converter{}, value.storage());
}

// Joins the names from the most derived type up through its bases, so inherited fields are offered
// as well, after the type's own.
std::string FieldNames(const engine::TypeDesc& type) {
    std::string names;
    for (const engine::TypeDesc* t = &type; t != nullptr; t = t->base) {
        for (const engine::FieldDesc& f : t->fields) names += (names.empty() ? "" : ", ") + f.name;
    }
    return names;
}

// Each element must already be a number, since number() is dereferenced unchecked; EngineValueOf
// tests that before calling. The count has to fit the target exactly, apart from a colour's
// optional alpha.
Result<engine::Value> VectorOf(const ValueList& list, const engine::TypeDesc& target) {
    // The last 1 is the default alpha: [1, 0, 0] written to a colour becomes (1, 0, 0, 1). The
    // vector cases never use a default, as they require their full count.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const std::size_t n = list.size();
    // Stopping at four protects the array, while n keeps the true length: a list of five still
    // fails and is reported as "got 5 numbers".
    for (std::size_t i = 0; i < n && i < 4; ++i) v[i] = static_cast<float>(*list[i].number());
    std::string_view wanted;
    switch (target.kind) {
    case engine::TypeKind::vec2:
        if (n == 2) return engine::Value(engine::Vec2(v[0], v[1]));
        wanted = "[x, y]";
        break;
    case engine::TypeKind::vec3:
        if (n == 3) return engine::Value(engine::Vec3(v[0], v[1], v[2]));
        wanted = "[x, y, z]";
        break;
    case engine::TypeKind::vec4:
        if (n == 4) return engine::Value(engine::Vec4(v[0], v[1], v[2], v[3]));
        wanted = "[x, y, z, w]";
        break;
    case engine::TypeKind::color:
        // Three numbers are an opaque colour.
        if (n == 3 || n == 4) return engine::Value(engine::Color{v[0], v[1], v[2], v[3]});
        wanted = "[r, g, b] or [r, g, b, a]";
        break;
    default: return Error{"a " + target.name + " takes no list of numbers"};
    }
    return Error{"a " + target.name + " takes " + std::string(wanted) + ", got " + std::to_string(n) + " numbers"};
}

}  // namespace

// Returns directly for each kind except a list, which breaks out of the switch to the loop below.
Result<Value> ScriptValueOf(const Node& node) {
    switch (node.kind) {
    case Node::Kind::none: return Value();
    case Node::Kind::value: return FromEngine(node.value);
    case Node::Kind::object: return FromEngine(engine::Value(node.object->handle()));
    case Node::Kind::behaviour: return FromEngine(engine::Value(node.behaviour->handle()));
    case Node::Kind::routine: {
        // Null when nothing was ever started into it, so `== none` asks "never started".
        const auto* handle = static_cast<const engine::RoutineHandle*>(node.address);
        // Tested before running(), so a handle nothing was started into is not reported as
        // "ended".
        if (handle->scheduler() == nullptr) return Value();
        return Value(handle->running() ? "running" : "ended");
    }
    case Node::Kind::record:
        return Error{"a " + node.type->name + " has no value of its own; name one of its fields (" +
                     FieldNames(*node.type) + ")"};
    case Node::Kind::list: break;
    }
    // Elements are reached by address through the list's type description. An empty list gives an
    // empty value, whatever its element type.
    ValueList elements;
    const engine::TypeDesc& element = node.type->element();
    const std::size_t size = node.type->size(node.address);
    for (std::size_t i = 0; i < size; ++i) {
        Result<Value> value = ScriptValueOf(NodeAt(element, node.type->at(node.address, i), node.behaviour));
        // One unreadable element fails the whole list. The index is put in front at each level, so
        // a nested failure reads "element 2: element 0: ...".
        if (!value.ok()) return Error{"element " + std::to_string(i) + ": " + value.error()};
        elements.push_back(std::move(value.value()));
    }
    return Value(std::move(elements));
}

// The target matters only for lists. Other kinds pass through in their own type without being
// compared with it, and an enum name goes over as a string.
Result<engine::Value> EngineValueOf(const Value& value, const engine::TypeDesc* target) {
    struct Converter {
        const engine::TypeDesc* target;
        Result<engine::Value> operator()(std::monostate) const { return engine::Value(); }
        Result<engine::Value> operator()(bool b) const { return engine::Value(b); }
        Result<engine::Value> operator()(std::int64_t i) const { return engine::Value(i); }
        Result<engine::Value> operator()(double d) const { return engine::Value(d); }
        Result<engine::Value> operator()(const std::string& s) const { return engine::Value(s); }
        Result<engine::Value> operator()(const EnumName& e) const { return engine::Value(e.name); }
        Result<engine::Value> operator()(const ObjectName& o) const {
            // A script's ObjectName holds just a name and an identity number, not a handle the
            // engine could store.
            return Error{"object '" + o.name + "' can only be written from a reference ($REF)"};
        }
        Result<engine::Value> operator()(const ValueList& list) const {
            // Checks the whole list before any conversion, because both paths below dereference
            // number(). [1, "a"] stops here; an empty list passes and is refused below for its
            // count.
            for (const Value& element : list) {
                if (!element.isNumber()) return Error{"only lists of numbers can be written"};
            }
            if (target != nullptr) return VectorOf(list, *target);
            // Built-in members take positions, angles and scales.
            if (list.size() == 3) {
                return engine::Value(engine::Vec3(static_cast<float>(*list[0].number()),
                                                  static_cast<float>(*list[1].number()),
                                                  static_cast<float>(*list[2].number())));
            }
            return Error{"expected [x, y, z], got " + std::to_string(list.size()) + " numbers"};
        }
    };
    return std::visit(Converter{target}, value.data());
}

// Copies from one place in the scene to another. Objects and behaviours keep their real handles
// here, which is why a reference can be written where a constant naming the object cannot.
Result<engine::Value> EngineValueOf(const Node& node) {
    switch (node.kind) {
    case Node::Kind::none: return engine::Value();
    case Node::Kind::value: return node.value;
    case Node::Kind::object: return engine::Value(node.object->handle());
    case Node::Kind::behaviour: return engine::Value(node.behaviour->handle());
    case Node::Kind::record:
    case Node::Kind::list:
    case Node::Kind::routine: break;
    }
    // Only records, lists and routines get here; the `none` kind has returned already, so its type
    // is not read.
    return Error{"a " + node.type->name + " cannot be written as a whole"};
}

}  // namespace runner
