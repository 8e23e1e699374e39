#include "engine/core/type_desc.h"

namespace engine {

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

}  // namespace engine
