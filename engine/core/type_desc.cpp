/*
 * Looks things up in a type's description and moves values in and out of its registered fields.
 * Lookups by field, operation or type name walk from the type itself up its base chain, while
 * enumerator lookups use only the type's own list. ReadField and WriteField hide whether a field
 * is stored or computed.
 */
#include "engine/core/type_desc.h"

namespace engine {

// The walk starts at the type itself, so its field hides a base field of the same name.
const FieldDesc* TypeDesc::FindField(std::string_view fieldName) const {
    for (const TypeDesc* t = this; t != nullptr; t = t->base) {
        for (const FieldDesc& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const OpDesc* TypeDesc::FindOp(std::string_view opName) const {
    for (const TypeDesc* t = this; t != nullptr; t = t->base) {
        for (const OpDesc& op : t->ops) {
            if (op.name == opName) return &op;
        }
    }
    return nullptr;
}

bool TypeDesc::IsOrDerivesFrom(std::string_view typeName) const {
    for (const TypeDesc* t = this; t != nullptr; t = t->base) {
        if (t->name == typeName) return true;
    }
    return false;
}

// When two names share a value, the one listed first is returned.
std::string_view TypeDesc::EnumName(int value) const {
    for (const auto& [n, v] : enumerators) {
        if (v == value) return n;
    }
    return {};
}

bool TypeDesc::EnumParse(std::string_view enumName, int& value) const {
    for (const auto& [n, v] : enumerators) {
        if (n == enumName) {
            value = v;
            return true;
        }
    }
    return false;
}

Value ReadField(const FieldDesc& field, void* owner) {
    if (field.isProperty()) return field.get(owner);
    if (field.type->read == nullptr) return {};
    return field.type->read(field.address(owner));
}

std::string WriteField(const FieldDesc& field, void* owner, const Value& value) {
    if (field.readOnly) return "field '" + field.name + "' is read-only";
    std::string error;
    if (field.isProperty()) {
        error = field.set(owner, value);
    } else if (field.type->write == nullptr) {
        error = "field '" + field.name + "' cannot be written as a whole";
    } else {
        error = field.type->write(field.address(owner), value);
    }
    // A rejected write leaves a non-empty error, so the hook runs only once the new value is in
    // place.
    if (error.empty() && field.onWrite) field.onWrite(owner);
    return error;
}

}  // namespace engine
