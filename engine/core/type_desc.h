#pragma once
// The registry's description of a type: its kind, its registered fields (name,
// type, access) and operations (name -> call). Built once per type, immutable
// afterwards; see type_of.h and type_builder.h for how they come about.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace engine {

enum class TypeKind {
    boolean,
    integer,
    floating,
    string,
    enumeration,
    vec2,
    vec3,
    vec4,
    color,
    objectRef,     // Ref<GameObject>
    behaviourRef,  // Ref<SomeBehaviour>
    routine,       // RoutineHandle
    list,          // std::vector<T>
    record,        // plain struct with registered fields
    behaviour,     // a behaviour class
};

// A registered field: either stored (reached through `address`) or computed
// (a property: `get` and, unless read-only, `set`). Use ReadField / WriteField
// to handle both alike.
struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void* owner)> address;
    std::function<Value(void* owner)> get;
    std::function<std::string(void* owner, const Value& value)> set;
    std::function<void(void* owner)> onWrite;  // runs after a write through the registry
    bool readOnly = false;

    bool isProperty() const { return !address; }
};

struct OpDesc {
    std::string name;
    const TypeDesc* argType = nullptr;  // nullptr: takes no argument
    std::function<void(void* owner, const Value& arg)> call;
};

struct TypeDesc {
    std::string name;
    TypeKind kind = TypeKind::record;

    // Scalars and handles: read a value at an address, write one (returns an
    // error text, empty on success).
    Value (*read)(const void* address) = nullptr;
    std::string (*write)(void* address, const Value& value) = nullptr;

    // Enumerations: names with their integer values.
    std::vector<std::pair<std::string, int>> enumerators;

    // Records and behaviours.
    const TypeDesc* base = nullptr;
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;

    // Behaviour handles: the referenced behaviour type; behaviours: instance test.
    const TypeDesc& (*target)() = nullptr;
    bool (*isInstance)(const Behaviour* b) = nullptr;

    // Lists.
    const TypeDesc& (*element)() = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;

    // Field or operation by name, searching base types too; nullptr when absent.
    const FieldDesc* FindField(std::string_view fieldName) const;
    const OpDesc* FindOp(std::string_view opName) const;
    // True when this type is `typeName` or derives from it.
    bool IsOrDerivesFrom(std::string_view typeName) const;

    // Enumerations: name of a value ("" when none), value of a name.
    std::string_view EnumName(int value) const;
    bool EnumParse(std::string_view enumName, int& value) const;
};

// The field's value; stored records and lists have no single value and read as none.
Value ReadField(const FieldDesc& field, void* owner);
// Writes a scalar or handle field; returns an error text, empty on success.
std::string WriteField(const FieldDesc& field, void* owner, const Value& value);

}  // namespace engine
