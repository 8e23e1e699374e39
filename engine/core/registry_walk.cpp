#include "engine/core/registry_walk.h"

namespace engine {

namespace {

using Visitor = std::function<void(const std::string&, const TypeDesc&, RefBase&)>;

void WalkValue(const TypeDesc& type, void* address, const std::string& path, const Visitor& visit);

void WalkFields(const TypeDesc& type, void* owner, const std::string& prefix, const Visitor& visit) {
    for (const TypeDesc* t = &type; t != nullptr; t = t->base) {
        for (const FieldDesc& f : t->fields) {
            if (f.isProperty()) continue;  // computed: holds nothing to visit
            WalkValue(*f.type, f.address(owner), prefix.empty() ? f.name : prefix + "." + f.name, visit);
        }
    }
}

void WalkValue(const TypeDesc& type, void* address, const std::string& path, const Visitor& visit) {
    switch (type.kind) {
        case TypeKind::objectRef:
        case TypeKind::behaviourRef:
            visit(path, type, *static_cast<RefBase*>(address));
            break;
        case TypeKind::record:
            WalkFields(type, address, path, visit);
            break;
        case TypeKind::list: {
            const TypeDesc& element = type.element();
            const std::size_t n = type.size(address);
            for (std::size_t i = 0; i < n; ++i) {
                WalkValue(element, type.at(address, i), path + "[" + std::to_string(i) + "]", visit);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ForEachHandleField(const TypeDesc& type, void* owner, const Visitor& visit) { WalkFields(type, owner, "", visit); }

}  // namespace engine
