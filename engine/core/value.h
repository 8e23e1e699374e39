#pragma once
// A dynamically typed value as the registry reads and writes it: what scene data,
// the scenario runner and the inspector exchange with behaviours' fields.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

struct TypeDesc;

struct EnumValue {
    const TypeDesc* type = nullptr;
    int value = 0;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, EnumValue, Vec2, Vec3,
                                 Vec4, Color, Ref<GameObject>, Ref<Behaviour>>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(std::int64_t i) : v_(i) {}
    Value(float f) : v_(double{f}) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(EnumValue e) : v_(e) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Vec4 v) : v_(v) {}
    Value(Color c) : v_(c) {}
    Value(Ref<GameObject> r) : v_(r) {}
    Value(Ref<Behaviour> r) : v_(r) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsNumber() const { return Is<std::int64_t>() || Is<double>(); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(v_); }
    template <class T>
    const T& As() const { return std::get<T>(v_); }

    // Integers and floats alike as a double; requires IsNumber().
    double AsNumber() const { return Is<double>() ? As<double>() : static_cast<double>(As<std::int64_t>()); }

    const Storage& storage() const { return v_; }

    // Human-readable form for log lines and messages.
    std::string ToString() const;

private:
    Storage v_;
};

}  // namespace engine
