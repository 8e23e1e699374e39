/*
 * Renders a Value as text for messages such as the registry's write errors. ToString visits the
 * stored variant with a printer that has one overload per alternative, and the numeric ones share
 * the two helpers above it. Enum values and behaviour handles take their names from type
 * descriptions.
 */
#include "engine/core/value.h"

#include <cstdio>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/type_desc.h"

namespace engine {

namespace {

// %g keeps six significant digits and drops trailing zeros, so a float 0.1 widened to double
// prints as 0.1, and 1234567.0 as 1.23457e+06.
std::string Number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// `n` must not exceed the number of components `v` can be indexed by.
template <class V>
std::string Vector(const V& v, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + Number(static_cast<double>(v[i]));
    return s + "]";
}

}  // namespace

std::string Value::ToString() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Number(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const EnumValue& e) const {
            // Without a description or a matching name, the bare number is printed instead.
            std::string_view n = e.type != nullptr ? e.type->EnumName(e.value) : std::string_view{};
            return n.empty() ? std::to_string(e.value) : std::string(n);
        }
        std::string operator()(const Vec2& v) const { return Vector(v, 2); }
        std::string operator()(const Vec3& v) const { return Vector(v, 3); }
        std::string operator()(const Vec4& v) const { return Vector(v, 4); }
        std::string operator()(const Color& c) const { return Vector(Vec4(c.r, c.g, c.b, c.a), 4); }
        std::string operator()(const Ref<GameObject>& r) const {
            // A handle that resolves to nothing prints as none, just like an empty Value.
            GameObject* o = r.Get();
            return o != nullptr ? "'" + o->name() + "'" : "none";
        }
        std::string operator()(const Ref<Behaviour>& r) const {
            Behaviour* b = r.Get();
            return b != nullptr ? b->Type().name + " on '" + b->object().name() + "'" : "none";
        }
    };
    return std::visit(Printer{}, v_);
}

}  // namespace engine
