/*
 * Visits values inside a described object by following its type descriptors and field addresses.
 * Both public functions supply a test for the wanted type and a callback, then start a Walk at the
 * owner's fields. Fields and At call each other to descend through records and lists, building the
 * path text on the way.
 */
#include "engine/core/registry_walk.h"

namespace engine {

namespace {

// `visit(path, type, address)` for every value whose type `wanted` accepts.
struct Walk {
    // Both members are references, so the functions passed in must outlive the Walk; the callers
    // keep them in named locals.
    const std::function<bool(const TypeDesc&)>& wanted;
    const std::function<void(const std::string&, const TypeDesc&, void*)>& visit;

    void Fields(const TypeDesc& type, void* owner, const std::string& prefix) const {
        // A type's own fields come before those of its base, and so on up the chain.
        for (const TypeDesc* t = &type; t != nullptr; t = t->base) {
            for (const FieldDesc& f : t->fields) {
                if (f.isProperty()) continue;  // computed: holds nothing to visit
                At(*f.type, f.address(owner), prefix.empty() ? f.name : prefix + "." + f.name);
            }
        }
    }

    void At(const TypeDesc& type, void* address, const std::string& path) const {
        // Tested before descending, so a matching record or list is reported whole and nothing
        // inside it is visited.
        if (wanted(type)) {
            visit(path, type, address);
            return;
        }
        switch (type.kind) {
            case TypeKind::record:
                Fields(type, address, path);
                break;
            case TypeKind::list: {
                const TypeDesc& element = type.element();
                // The size is read once, so the visitor must not shrink the list being walked.
                const std::size_t n = type.size(address);
                for (std::size_t i = 0; i < n; ++i) At(element, type.at(address, i), path + "[" + std::to_string(i) + "]");
                break;
            }
            default:
                break;
        }
    }
};

}  // namespace

void ForEachHandleField(const TypeDesc& type, void* owner,
                        const std::function<void(const std::string&, const TypeDesc&, RefBase&)>& visit) {
    const std::function<bool(const TypeDesc&)> handles = [](const TypeDesc& t) {
        return t.kind == TypeKind::objectRef || t.kind == TypeKind::behaviourRef;
    };
    const std::function<void(const std::string&, const TypeDesc&, void*)> asRef =
        [&visit](const std::string& path, const TypeDesc& t, void* address) { visit(path, t, *static_cast<RefBase*>(address)); };
    Walk{handles, asRef}.Fields(type, owner, "");
}

void ForEachValueOf(const TypeDesc& type, void* owner, const TypeDesc& wanted, const std::function<void(void*)>& visit) {
    // Types are compared by descriptor address, so wanted must be the same descriptor object the
    // fields refer to; an equal copy matches nothing.
    const std::function<bool(const TypeDesc&)> same = [&wanted](const TypeDesc& t) { return &t == &wanted; };
    const std::function<void(const std::string&, const TypeDesc&, void*)> at =
        [&visit](const std::string&, const TypeDesc&, void* address) { visit(address); };
    Walk{same, at}.Fields(type, owner, "");
}

}  // namespace engine
