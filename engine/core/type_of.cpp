/*
 * Supplies the descriptions of the built-in scalar, vector, colour and object handle types, plus
 * the helpers that enum, behaviour handle and record descriptions are built with. Each built-in
 * description is a function-local static, made on the first call and returned by reference from
 * then on. Its read wraps the typed memory in a Value; its write checks which kind the Value
 * holds, stores it and returns an empty string. On a mismatch the write returns an error text and
 * leaves the target unchanged.
 */
#include "engine/core/type_of.h"

#include <cmath>
#include <cxxabi.h>
#include <memory>

#include "engine/core/behaviour.h"

namespace engine {

namespace detail {

// The offending value is printed through Value::ToString, so writing the string abc to an int
// yields: expected an integer, got "abc".
std::string WrongKind(const char* expected, const Value& value) {
    return std::string("expected ") + expected + ", got " + value.ToString();
}

TypeDesc MakeScalarDesc(const char* name, TypeKind kind, Value (*read)(const void*),
                        std::string (*write)(void*, const Value&)) {
    TypeDesc d;
    d.name = name;
    d.kind = kind;
    d.read = read;
    d.write = write;
    return d;
}

// Turns the enumerator text captured by KELVARO_ENUM into name and value pairs, counting as C++
// does: "A, B = 5, C" gives A 0, B 5 and C 6. The text is split at every comma, so an explicit
// value cannot itself contain one.
TypeDesc MakeEnumDesc(const char* name, const char* enumeratorList, Value (*read)(const void*),
                      std::string (*write)(void*, const Value&)) {
    TypeDesc d;
    d.read = read;
    d.write = write;
    d.name = name;
    d.kind = TypeKind::enumeration;
    std::string_view list(enumeratorList);
    int next = 0;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a further comma, find returns npos and substr takes the whole remainder; the
        // next line then empties the list, which ends the loop.
        std::string_view item = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A trailing comma in the enum leaves a blank item, which must not become an enumerator.
        if (item.empty()) continue;
        if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
            // Explicit values have to be plain decimal numbers: std::stoi throws when the text
            // does not start with one, such as the name of another enumerator.
            next = std::stoi(std::string(trim(item.substr(eq + 1))));
            item = trim(item.substr(0, eq));
        }
        // The post-increment stores the current value and leaves the following one ready for an
        // item without "=".
        d.enumerators.emplace_back(std::string(item), next++);
    }
    return d;
}

// Accepts a value of this very enum, an enumerator's exact name, or an integer that has a name
// here. Enum types are told apart by the address of their description, so a value of another enum
// is refused even if its number would fit. `out` is set only on success.
std::string ParseEnumValue(const TypeDesc& type, const Value& value, int& out) {
    if (value.Is<EnumValue>() && value.As<EnumValue>().type == &type) {
        out = value.As<EnumValue>().value;
        return {};
    }
    if (value.Is<std::string>() && type.EnumParse(value.As<std::string>(), out)) return {};
    if (value.Is<std::int64_t>() && !type.EnumName(static_cast<int>(value.As<std::int64_t>())).empty()) {
        out = static_cast<int>(value.As<std::int64_t>());
        return {};
    }
    // The message lists the accepted names in declaration order, so whoever supplied the value can
    // see the choices.
    std::string names;
    for (const auto& [n, v] : type.enumerators) names += (names.empty() ? "" : ", ") + n;
    return "expected a " + type.name + " (" + names + "), got " + value.ToString();
}

// Stores a behaviour handle into a Ref<T> seen through its RefBase part. That view has no
// knowledge of T, so the instance test against `target` is what keeps a behaviour of another type
// out of the field; `target` must therefore have isInstance set.
std::string WriteBehaviourRef(RefBase& ref, const Value& value, const TypeDesc& target) {
    if (value.IsNone()) {
        ref = RefBase{};
        return {};
    }
    if (!value.Is<Ref<Behaviour>>()) return WrongKind("a behaviour", value);
    const Ref<Behaviour>& r = value.As<Ref<Behaviour>>();
    Behaviour* b = r.Get();
    // A handle that no longer resolves has no instance to test, so it is stored as an empty one
    // and counts as a successful write.
    if (b == nullptr) {
        ref = RefBase{};
        return {};
    }
    if (!target.isInstance(b)) return "expected a " + target.name + ", got a " + b->Type().name;
    ref = r;
    return {};
}

// Reduces a typeid name to the bare class name, for example engine::Foo<engine::Bar> to Foo. If
// demangling fails, the same trimming is applied to the mangled name.
std::string ShortTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free rather
    // than delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangledName;
    // Template arguments go first, because the search for the last "::" would otherwise land
    // inside them and leave Bar> in the example above.
    if (const std::size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

}  // namespace detail

namespace {

// The cast is unchecked: the address must really hold a T, which callers ensure by pairing a
// description with memory of its own type.
template <class T>
const T& At(const void* a) {
    return *static_cast<const T*>(a);
}
template <class T>
T& At(void* a) {
    return *static_cast<T*>(a);
}

}  // namespace

const TypeDesc& TypeInfo<bool>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "bool", TypeKind::boolean, [](const void* a) { return Value(At<bool>(a)); },
        [](void* a, const Value& v) -> std::string {
            // Numbers are not taken as truth values; writing 1 or 0 here is an error.
            if (v.Is<bool>()) {
                At<bool>(a) = v.As<bool>();
                return {};
            }
            return detail::WrongKind("true or false", v);
        });
    return d;
}

const TypeDesc& TypeInfo<int>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "int", TypeKind::integer, [](const void* a) { return Value(At<int>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (v.Is<std::int64_t>()) {
                At<int>(a) = static_cast<int>(v.As<std::int64_t>());
                return {};
            }
            // A double is accepted only when it has no fractional part: 3.0 is stored as 3, while
            // 2.5 is refused rather than rounded. NaN is refused too, since it never equals
            // itself.
            if (v.Is<double>() && std::floor(v.As<double>()) == v.As<double>()) {
                At<int>(a) = static_cast<int>(v.As<double>());
                return {};
            }
            return detail::WrongKind("an integer", v);
        });
    return d;
}

const TypeDesc& TypeInfo<float>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "float", TypeKind::floating, [](const void* a) { return Value(At<float>(a)); },
        [](void* a, const Value& v) -> std::string {
            // Integers are welcome as well as doubles, so a whole number such as 2 can be written
            // to a floating field.
            if (!v.IsNumber()) return detail::WrongKind("a number", v);
            At<float>(a) = static_cast<float>(v.AsNumber());
            return {};
        });
    return d;
}

const TypeDesc& TypeInfo<double>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "double", TypeKind::floating, [](const void* a) { return Value(At<double>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (!v.IsNumber()) return detail::WrongKind("a number", v);
            At<double>(a) = v.AsNumber();
            return {};
        });
    return d;
}

const TypeDesc& TypeInfo<std::string>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "string", TypeKind::string, [](const void* a) { return Value(At<std::string>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (!v.Is<std::string>()) return detail::WrongKind("a string", v);
            At<std::string>(a) = v.As<std::string>();
            return {};
        });
    return d;
}

// Expands to a Get whose write takes exactly its own vector type. A Vec2 is not widened to a Vec3,
// nor a Vec3 cut down.
#define KELVARO_VECTOR_DESC(CppType, Name, Kind, Expected)                                      \
    const TypeDesc& TypeInfo<CppType>::Get() {                                                \
        static const TypeDesc d = detail::MakeScalarDesc(                                     \
            Name, TypeKind::Kind, [](const void* a) { return Value(At<CppType>(a)); },        \
            [](void* a, const Value& v) -> std::string {                                      \
                if (!v.Is<CppType>()) return detail::WrongKind(Expected, v);                  \
                At<CppType>(a) = v.As<CppType>();                                             \
                return {};                                                                    \
            });                                                                               \
        return d;                                                                             \
    }
KELVARO_VECTOR_DESC(Vec2, "Vector2", vec2, "[x, y]")
KELVARO_VECTOR_DESC(Vec3, "Vector3", vec3, "[x, y, z]")
#undef KELVARO_VECTOR_DESC

const TypeDesc& TypeInfo<Vec4>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "Vector4", TypeKind::vec4, [](const void* a) { return Value(At<Vec4>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (v.Is<Vec4>()) {
                At<Vec4>(a) = v.As<Vec4>();
            } else if (v.Is<Color>()) {
                // Four-component vectors and colours are interchangeable on writing: r, g, b, a
                // become x, y, z, w here, and the Color description does the reverse.
                const Color& c = v.As<Color>();
                At<Vec4>(a) = Vec4(c.r, c.g, c.b, c.a);
            } else {
                return detail::WrongKind("[x, y, z, w]", v);
            }
            return {};
        });
    return d;
}

const TypeDesc& TypeInfo<Color>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "Color", TypeKind::color, [](const void* a) { return Value(At<Color>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (v.Is<Color>()) {
                At<Color>(a) = v.As<Color>();
            } else if (v.Is<Vec4>()) {
                const Vec4& c = v.As<Vec4>();
                At<Color>(a) = Color{c.x, c.y, c.z, c.w};
            } else {
                return detail::WrongKind("[r, g, b, a]", v);
            }
            return {};
        });
    return d;
}

// Writing none clears the handle. Unlike behaviour handles, no type test is needed, as there is
// just one object type.
const TypeDesc& TypeInfo<Ref<GameObject>>::Get() {
    static const TypeDesc d = detail::MakeScalarDesc(
        "GameObject", TypeKind::objectRef, [](const void* a) { return Value(At<Ref<GameObject>>(a)); },
        [](void* a, const Value& v) -> std::string {
            if (v.IsNone()) {
                At<Ref<GameObject>>(a) = {};
            } else if (v.Is<Ref<GameObject>>()) {
                At<Ref<GameObject>>(a) = v.As<Ref<GameObject>>();
            } else {
                return detail::WrongKind("an object", v);
            }
            return {};
        });
    return d;
}

}  // namespace engine
