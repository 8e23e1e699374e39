#pragma once
// TypeOf<T>(): the registry's description of a C++ type. Built in for bool, int,
// float, double, std::string, the vector and colour types, handles, and vectors and
// fixed-size arrays of any described type; enums declared with KELVARO_ENUM, records
// with a static `Reflect(TypeBuilder<T>&)`, behaviours through BehaviourOf.

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/type_desc.h"

namespace engine {

template <class T>
struct TypeInfo;

template <class T>
const TypeDesc& TypeOf() {
    return TypeInfo<std::remove_cv_t<T>>::Get();
}

namespace detail {
TypeDesc MakeScalarDesc(const char* name, TypeKind kind, Value (*read)(const void*),
                        std::string (*write)(void*, const Value&));
TypeDesc MakeEnumDesc(const char* name, const char* enumeratorList, Value (*read)(const void*),
                      std::string (*write)(void*, const Value&));
std::string ParseEnumValue(const TypeDesc& type, const Value& value, int& out);
std::string WriteBehaviourRef(RefBase& ref, const Value& value, const TypeDesc& target);
std::string WrongKind(const char* expected, const Value& value);
}  // namespace detail

#define KELVARO_SCALAR_TYPE(CppType, Name, Kind)                                 \
    template <>                                                                 \
    struct TypeInfo<CppType> {                                                  \
        static const TypeDesc& Get();                                           \
    };
KELVARO_SCALAR_TYPE(bool, "bool", boolean)
KELVARO_SCALAR_TYPE(int, "int", integer)
KELVARO_SCALAR_TYPE(float, "float", floating)
KELVARO_SCALAR_TYPE(double, "double", floating)
KELVARO_SCALAR_TYPE(std::string, "string", string)
KELVARO_SCALAR_TYPE(Vec2, "Vector2", vec2)
KELVARO_SCALAR_TYPE(Vec3, "Vector3", vec3)
KELVARO_SCALAR_TYPE(Vec4, "Vector4", vec4)
KELVARO_SCALAR_TYPE(Color, "Color", color)
KELVARO_SCALAR_TYPE(Ref<GameObject>, "GameObject", objectRef)
#undef KELVARO_SCALAR_TYPE

// Enumerations declared with KELVARO_ENUM print and parse by value name.
template <class T>
    requires std::is_enum_v<T>
struct TypeInfo<T> {
    static const TypeDesc& Get() { return KelvaroDescribeEnum(static_cast<T*>(nullptr)); }
};

template <class T>
struct TypeInfo<Ref<T>> {
    static const TypeDesc& Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.name = "Ref";
            d.kind = TypeKind::behaviourRef;
            d.target = &TypeOf<T>;
            d.read = [](const void* a) { return Value(Ref<Behaviour>(*static_cast<const Ref<T>*>(a))); };
            d.write = [](void* a, const Value& v) {
                return detail::WriteBehaviourRef(*static_cast<RefBase*>(static_cast<Ref<T>*>(a)), v, TypeOf<T>());
            };
            return d;
        }();
        return desc;
    }
};

namespace detail {
// A list of Ts held in a `List` container with size() and operator[].
template <class List, class T>
TypeDesc MakeListDesc(const char* name, void (*resize)(void* list, std::size_t n)) {
    TypeDesc d;
    d.name = name;
    d.kind = TypeKind::list;
    d.element = &TypeOf<T>;
    d.size = [](const void* l) -> std::size_t { return static_cast<const List*>(l)->size(); };
    d.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<List*>(l))[i]; };
    d.resize = resize;
    return d;
}
}  // namespace detail

template <class T>
struct TypeInfo<std::vector<T>> {
    static const TypeDesc& Get() {
        static const TypeDesc desc = detail::MakeListDesc<std::vector<T>, T>(
            "List", [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); });
        return desc;
    }
};

// Fixed-size arrays read as lists whose length never changes.
template <class T, std::size_t N>
struct TypeInfo<std::array<T, N>> {
    static const TypeDesc& Get() {
        static const TypeDesc desc = detail::MakeListDesc<std::array<T, N>, T>("Array", [](void*, std::size_t) {});
        return desc;
    }
};

template <class T>
class TypeBuilder;

template <class T>
concept IsBehaviourType = requires { typename T::KelvaroBehaviourTag; };

namespace detail {
// Defined in type_builder.h, which the records' Reflect needs anyway. A function of its own
// rather than an out-of-line Get, which clang cannot match to a constrained specialization.
template <class T>
const TypeDesc& DescribeRecord();
}  // namespace detail

// Records: plain structs that register their fields with a static Reflect.
template <class T>
    requires(!IsBehaviourType<T> && requires(TypeBuilder<T>& b) { T::Reflect(b); })
struct TypeInfo<T> {
    static const TypeDesc& Get() { return detail::DescribeRecord<T>(); }
};

}  // namespace engine

// Declares `enum class Name : int { ... }` (explicit "= n" values allowed) with its
// registry description, so it prints and parses by value name.
#define KELVARO_ENUM(Name, ...)                                                                         \
    enum class Name : int { __VA_ARGS__ };                                                              \
    inline const ::engine::TypeDesc& KelvaroDescribeEnum(Name*) {                                       \
        static const ::engine::TypeDesc desc = ::engine::detail::MakeEnumDesc(                          \
            #Name, #__VA_ARGS__,                                                                        \
            [](const void* a) {                                                                         \
                return ::engine::Value(::engine::EnumValue{&KelvaroDescribeEnum(static_cast<Name*>(nullptr)), \
                                                           static_cast<int>(*static_cast<const Name*>(a))});  \
            },                                                                                          \
            [](void* a, const ::engine::Value& v) {                                                     \
                int i = 0;                                                                              \
                std::string e =                                                                         \
                    ::engine::detail::ParseEnumValue(KelvaroDescribeEnum(static_cast<Name*>(nullptr)), v, i); \
                if (e.empty()) *static_cast<Name*>(a) = static_cast<Name>(i);                           \
                return e;                                                                               \
            });                                                                                         \
        return desc;                                                                                    \
    }
